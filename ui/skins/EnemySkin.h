// Grey and default materials on an enemy that is not a humanoid figure (its renderers as authored).
#pragma once

#include "engine/core/Component.h"
#include "ui/skins/CharacterSkinGroup.h"

#include <memory>
#include <vector>

class Material;
class MeshRenderer;

class EnemySkin : public Component {
public:
    /// Null takes the shared grey of dead characters when the component wakes.
    std::shared_ptr<Material> grayMat;
    bool grayOnStart = false;
    /// The renderers that go grey; empty collects the object's and its children's when it wakes. Their
    /// materials are captured then: add the component once the model is built.
    std::vector<Ref<MeshRenderer>> skinMeshs;

    void ToGrayMaterial();
    void ToDefaultMaterial();
    /// Collects the renderers of the object and its children into `skinMeshs` and captures their materials.
    void GetSkinnedMeshs();
    bool isGray() const { return gray_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void Capture();
    std::vector<RendererMaterial> dictDefaultMat;
    bool gray_ = false;
};
