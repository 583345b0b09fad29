option(TROVANE_TSAN "Build with ThreadSanitizer in place of the address and undefined-behaviour sanitizers" OFF)

if(TROVANE_SANITIZE AND TROVANE_TSAN)
  message(FATAL_ERROR "TROVANE_TSAN replaces TROVANE_SANITIZE: switch one of them off")
endif()

# The sanitizer builds keep line tables only: their reports and a hung test's stacks name every
# function, file and line, and each test process no longer reads a hundred megabytes of
# debugging information when the leak check looks at the stacks it found.
if(TROVANE_SANITIZE OR TROVANE_TSAN)
  add_compile_options(-g1)
endif()

if(TROVANE_SANITIZE)
  set(_trovane_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${_trovane_san})
  add_link_options(${_trovane_san})
endif()

# Thread races between the GUI thread and the host thread; cannot be combined with the above.
if(TROVANE_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

if(TROVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TROVANE_FUZZ needs clang (CXX=clang++)")
  endif()
  # Instrument the project's own code for coverage; the fuzz mains link the runtime. Optimised
  # a little, as fuzzers are: unoptimised, every small template function a reader calls is
  # edges of its own, and the fuzzer's bookkeeping for each of them cost more than the reading.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -O1)
  add_link_options(-fsanitize=address,undefined)
endif()
