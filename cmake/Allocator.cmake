# A generation makes and frees millions of small PDF objects on two threads that hand them to
# each other, and glibc's allocator has both wait on one lock for it. The program and the
# benchmarks take tcmalloc, whose caches are per thread: a 10,000-page booklet takes a third
# less time in the same memory. Sanitizer builds keep the allocator of their runtime.
if(NOT TROVANE_SANITIZE AND NOT TROVANE_TSAN AND NOT TROVANE_FUZZ)
  pkg_check_modules(TCMALLOC REQUIRED IMPORTED_TARGET libtcmalloc_minimal)
endif()

# The allocator grows with its pages in place, its first room on huge pages
# (platform/pdfhost/allocator/): the file goes into the program itself, so that the libraries
# stay free of the allocator. The link keeps tcmalloc even where nothing else names it.
function(trovane_use_allocator target)
  if(TARGET PkgConfig::TCMALLOC)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/platform/pdfhost/allocator/prefaultedheap.cpp)
    target_link_libraries(${target} PRIVATE "-Wl,--push-state,--no-as-needed" PkgConfig::TCMALLOC
                          "-Wl,--pop-state")
  endif()
endfunction()
