// The scene's panel registry: every panel below the manager, looked up by its class name.
#pragma once

#include "core/Singleton.h"
#include "ui/PanelBase.h"

#include <map>
#include <string>
#include <vector>

// Shows, hides and fetches panels by type: NameOf turns the template argument into a short class
// name, and Lookup finds it in the map that Awake fills. For a type not in the map, Show and Hide
// log a warning and drop the callback without running it, while GetPanel returns null.
class UIManager : public Singleton<UIManager> {
public:
    template <class T>
    void Show(PanelCallback callBack = {}) {
        if (PanelBase* p = Lookup(NameOf<T>())) {
            p->ActiveMe(std::move(callBack));
        } else {
            Debug::LogWarning("{} not register", NameOf<T>());
        }
    }
    template <class T>
    void Hide(PanelCallback callBack = {}) {
        if (PanelBase* p = Lookup(NameOf<T>())) {
            p->DeActiveMe(std::move(callBack));
        } else {
            Debug::LogWarning("{}not register", NameOf<T>());
        }
    }
    template <class T>
    T* GetPanel() {
        // The cast gives null when the name matches but the class does not, as with equal names in
        // two namespaces.
        return dynamic_cast<T*>(Lookup(NameOf<T>()));
    }

protected:
    void Awake() override;

private:
    template <class T>
    static std::string NameOf();
    PanelBase* Lookup(const std::string& name) const;
    static std::string ShortName(const char* mangled);

    std::vector<PanelBase*> _panelBases;
    std::map<std::string, PanelBase*> _mapper;
};

template <class T>
std::string UIManager::NameOf() {
    return ShortName(typeid(T).name());
}
