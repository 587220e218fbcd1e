// Shared set-up of the fuzz targets.
#include "fuzz/FuzzHarness.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

// Builds one headless engine on the first call and returns it afterwards, so state left in it
// carries over between inputs.
Engine& Fuzz::HeadlessEngine() {
    static const std::unique_ptr<Engine> engine = [] {
        const char* echo = std::getenv("RECESS_FUZZ_LOG");
        // An empty variable counts as unset.
        Debug::SetEcho(echo != nullptr && *echo != '\0');
        EngineConfig config;
        config.headless = true;
        return std::make_unique<Engine>(config);
    }();
    return *engine;
}

std::string Fuzz::Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

void Fuzz::Check(bool condition, std::string_view what) {
    if (condition) return;
    // The precision bounds the read, since a string_view need not end in a null.
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}
