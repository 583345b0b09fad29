# Every test executable links the whole program with its sanitizers, a hundred megabytes and
# more: lld links them several times faster than the default linker, where it is installed.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld TROVANE_HAVE_LLD)
if(TROVANE_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
