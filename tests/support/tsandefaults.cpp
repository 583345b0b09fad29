// ThreadSanitizer reads its options from here before the test environment exists: test
// discovery runs the executables without it.
extern "C" const char* __tsan_default_options()
{
    return "suppressions=" TROVANE_TSAN_SUPPRESSIONS ":second_deadlock_stack=1:history_size=4";
}
