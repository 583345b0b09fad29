// The toolkit, fontconfig and the system libraries under them keep allocations for the
// life of the process; they are not ours to free. Built into every test executable, so that
// test discovery, which runs without the test environment, sees them too.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libgtk-3\nleak:libgdk-3\nleak:libglib-2.0\nleak:libgobject-2.0\n"
           "leak:libgio-2.0\nleak:libfontconfig\nleak:libpango\nleak:libcairo\n"
           "leak:libharfbuzz\nleak:libX11\nleak:libdbus\nleak:libatk\nleak:libatspi\n"
           "leak:libwx_gtk3u_core\nleak:libwx_baseu\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
