// The sanitizers' options for every test and fuzz executable, built in so that they hold
// however the executable is started: by CTest, by test discovery or by hand.
// strspn is left unchecked: the toolkit's style parser calls it for every token of its theme,
// and the strict check measured the whole rest of the theme each time, a third of every GUI
// test's time. The project's own code calls neither strspn nor strcspn.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1:abort_on_error=0:strict_string_checks=1:intercept_strspn=0";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
