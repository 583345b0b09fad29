// The sanitizers' options for every test and fuzz executable, built in so that they hold
// however the executable is started: by CTest, by test discovery or by hand.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1:abort_on_error=0:strict_string_checks=1";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
