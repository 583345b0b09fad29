# A generation makes and frees millions of small PDF objects on two threads that hand them to
# each other, and glibc's allocator has both wait on one lock for it. The program and the
# benchmarks take tcmalloc, whose caches are per thread: a 10,000-page booklet takes a third
# less time in the same memory. Sanitizer builds keep the allocator of their runtime.
if(NOT TROVANE_SANITIZE AND NOT TROVANE_TSAN AND NOT TROVANE_FUZZ)
  pkg_check_modules(TCMALLOC REQUIRED IMPORTED_TARGET libtcmalloc_minimal)
endif()

# No code names tcmalloc, so the link keeps it whether or not libraries are linked as needed.
function(trovane_use_allocator target)
  if(TARGET PkgConfig::TCMALLOC)
    target_link_libraries(${target} PRIVATE "-Wl,--push-state,--no-as-needed" PkgConfig::TCMALLOC
                          "-Wl,--pop-state")
  endif()
endfunction()
