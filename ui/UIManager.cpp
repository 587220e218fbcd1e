// Panel registry.
#include "ui/UIManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

// Fills the registry once, taking in inactive panels so that one switched off at the start can
// still be found. The first panel of a class keeps the name; later ones are only logged.
void UIManager::Awake() {
    if (!AwakeSingleton()) return;
    _panelBases = gameObject()->GetComponentsInChildren<PanelBase>(true);
    for (PanelBase* p : _panelBases) {
        const std::string name = p->TypeName();
        if (!_mapper.emplace(name, p).second) Debug::LogWarning("{}has been register !", name);
    }
}

PanelBase* UIManager::Lookup(const std::string& name) const {
    auto it = _mapper.find(name);
    return it == _mapper.end() ? nullptr : it->second;
}

// Turns N2ui9PanelShopE into ui::PanelShop and then PanelShop; a name that cannot be demangled is
// used raw.
std::string UIManager::ShortName(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                             std::free);
    std::string full = status == 0 && d ? d.get() : mangled;
    auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}
