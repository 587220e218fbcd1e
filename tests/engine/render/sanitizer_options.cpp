// Sanitizer settings for the drawing tests when built with AddressSanitizer.
// Leak checking is off here only: the GL driver and D-Bus (opened by SDL) keep allocations until the
// process ends, some made from JIT-compiled driver code that no suppression can name. Address and
// undefined-behaviour checks stay on.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
