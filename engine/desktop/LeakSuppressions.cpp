// The system libraries behind the window and the sound device (D-Bus, the X client libraries,
// Mesa's software driver, SDL) keep allocations for the life of the process on purpose; the
// sanitizer build should report our leaks, not theirs. This file is compiled into every program
// that links the desktop library (see engine/CMakeLists.txt), since a static library would only
// bring it along with an object the program happens to use.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libX11.so\n"
           "leak:libxcb.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libGLdispatch.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libSDL2-2.0.so\n";
}
// Their leaks are expected, so the summary of suppressions used would only add lines to every
// windowed run's output.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
// The leak check at exit walks every thread's dynamic TLS. For blocks of libraries opened at run
// time (Mesa's driver has many threads of them), the runtime of GCC up to 13 sometimes takes a
// block for an old glibc's and reads a bogus range, and its tracer dies with signal 11 after the
// program has done its work. Our own code's TLS is static and is still scanned.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif
