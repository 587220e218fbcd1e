// Particle-preset templates: settings read once and applied to every copy.
#include "gameplay/effects/EffectPrefab.h"

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticlePresets.h"

#include <memory>
#include <utility>

namespace {

// Turns lists of particle presets into builders that create one object tree per call. Particles
// and ParticlesFromData load the settings into a shared list, and Build wraps that list in a
// function that only creates objects and applies settings. No file is read when a copy is made,
// and all copies of a template share the same list, so it must not change once the builder is in
// use.
struct Layer {
    std::string preset;
    ParticleSettings settings;
};

PrefabBuilder Build(std::string name, std::shared_ptr<std::vector<Layer>> layers, size_t asked,
                    bool playOnEnable) {
    // `asked` is the number of layers requested, which the list no longer shows once unreadable
    // ones are dropped.
    if (layers->empty())
        Debug::LogWarning("Effect '{}': none of its {} particle layers could be read; it shows nothing", name,
                          asked);
    // This overrides whatever the preset or its changes say about playing on awake, so the
    // caller's choice holds for each layer.
    for (Layer& layer : *layers)
        layer.settings.main.playOnAwake = playOnEnable;
    return [name = std::move(name), layers](Transform* parent) {
        GameObject* root = GameObject::Create(name, parent);
        for (size_t i = 0; i < layers->size(); ++i) {
            const Layer& layer = (*layers)[i];
            // Three layers give a root with a system and two children with one each. Keeping the
            // first on the root puts the others beneath it, which is how BloodPS reaches them all
            // from one system. If the first preset was dropped, the next readable one takes the
            // root; with no layers the root is still returned, empty.
            GameObject* host = i == 0 ? root : GameObject::Create(layer.preset, root->transform());
            host->AddComponent<ParticleSystem>()->Apply(layer.settings);
        }
        return root;
    };
}

}  // namespace

PrefabBuilder EffectPrefab::Particles(std::string name, const std::vector<std::string>& presets,
                                      bool playOnEnable) {
    auto layers = std::make_shared<std::vector<Layer>>();
    for (const std::string& preset : presets)
        if (auto settings = ParticlePresets::Load(preset)) layers->push_back({preset, std::move(*settings)});
    return Build(std::move(name), layers, presets.size(), playOnEnable);
}

PrefabBuilder EffectPrefab::ParticlesFromData(std::string name, const Json& layers, bool playOnEnable) {
    auto read = std::make_shared<std::vector<Layer>>();
    const size_t asked = layers.is_array() ? layers.size() : 0;
    if (!layers.is_array()) Debug::LogWarning("Effect '{}': its particle layers are not a list", name);
    for (size_t i = 0; i < asked; ++i)
        if (auto settings = ReadLayer(layers[i])) {
            const Json& l = layers[i];
            read->push_back({l.is_string() ? l.get<std::string>() : JsonUtil::GetString(l, "preset", "layer"),
                             std::move(*settings)});
        }
    return Build(std::move(name), read, asked, playOnEnable);
}

std::optional<ParticleSettings> EffectPrefab::ReadLayer(const Json& layer) {
    if (layer.is_string()) return ParticlePresets::Load(layer.get<std::string>());
    const std::string preset = JsonUtil::GetString(layer, "preset", "");
    if (!layer.is_object() || preset.empty()) {
        Debug::LogWarning("Effect layer {} is neither a preset name nor {{\"preset\": name, ...}}; left out",
                          layer.dump());
        return std::nullopt;
    }
    auto base = Assets::LoadJson("particles/" + preset + ".json");
    if (!base) {
        Debug::LogWarning("Effect layer: cannot read particle preset '{}' ({}); left out", preset,
                          base.error());
        return std::nullopt;
    }
    Json merged = *base;
    Json patch = layer;
    // "preset" only says which file to load; it is removed so that it does not end up among the
    // settings.
    patch.erase("preset");
    // A merge patch goes into nested objects member by member, but replaces arrays whole and
    // removes a member whose new value is null.
    merged.merge_patch(patch);
    return ParticlePresets::FromJson(merged, preset);
}
