// fontconfig keeps what it matched for the life of the process, and cairo's
// PostScript font subsetting keeps a little when a surface is finished; the
// sanitizer build's leak checker is told so, nothing else is hidden.
// Programs that draw captions link tests_Support_LeakSuppressions.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libcairo.so\n";
}
