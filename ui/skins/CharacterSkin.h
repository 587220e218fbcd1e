// The skin a humanoid character wears: equip by id, random or in sequence, grey when dead; the player's
// figure follows the equipped skin.
#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/skins/CharacterSkinGroup.h"

#include <cstdint>
#include <memory>
#include <vector>

class GameObject;
class Humanoid;
class Material;

/// On a figure built by HumanoidBuilder, showing a group recolours the figure's tracksuit slots (top,
/// trousers, shoes from the trim), writes its number on the plates and shows its hat, built under the
/// hat anchor when first shown. On any other model the groups' parts are the authored objects.
class CharacterSkin : public Component {
public:
    bool _isSkinPlayer = false;
    bool _isRandomOnStart = false;
    bool _isGrayOnStart = false;
    /// Null takes the shared grey of dead characters when the component wakes.
    std::shared_ptr<Material> _grayMat;
    /// A held knife, shown by ActiveKnife.
    Ref<GameObject> _goKnife;
    int32_t _defaultIdSkin = 1004;
    /// Position of the group EquipSequence showed last.
    int32_t sequenceIndex = 0;

    bool IsSkinPlayer() const { return _isSkinPlayer; }
    /// Makes this the player's figure; while enabled it then wears the equipped skin at once and follows
    /// every newly equipped one.
    void SetIsSkinPlayer(bool value);
    const std::vector<CharacterSkinGroup>& CharacterSkinGroups() const { return _characterSkinGroups; }
    /// Replaces the groups (the catalogue's by default); the old groups' parts are hidden.
    void SetCharacterSkinGroups(std::vector<CharacterSkinGroup> groups);
    /// Every skin part built or authored so far.
    const std::vector<Ref<GameObject>>& AllParts() const { return _allParts; }
    /// Position of the shown group, or -1.
    int32_t indexActiveSkin() const { return _indexActiveSkin; }
    /// Id of the shown group, or -1.
    int32_t activeSkinId() const;
    bool isGray() const { return gray_; }

    /// Shows the group with this id (none: no skin part shows) in the figure's own materials.
    void Equip(int32_t id);
    /// Shows the group with id 1000 + r for r drawn from [0, group count), leaving out the player's
    /// equipped skin and every skin in colours near it, so a crowd never looks like the player.
    void EquipRandom();
    /// A computer player may wear this skin: it is not the equipped one and not in its colours (true
    /// when no record is loaded).
    static bool MayWearInCrowd(int32_t id);
    /// Shows the next group in list order.
    void EquipSequence();
    /// Every renderer of the shown skin takes the grey material; nothing before a skin is shown.
    void ToGrayMaterial();
    /// Every renderer of the shown skin takes its own material back.
    void ToDefaultMaterial();
    void ActiveKnife(bool status);
    void SetGrayOnStart(bool value) { _isGrayOnStart = value; }
    /// Builds every group's parts now, hidden (for a hat display that shows them itself).
    void BuildAllParts();
    /// The parts of the group at `index` (built if needed); empty when out of range.
    std::vector<GameObject*> PartsOf(size_t index);

    /// The grey of dead characters, shared by every figure of the engine.
    static std::shared_ptr<Material> SharedGrayMaterial();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void AttachPlayer();
    void HideAllParts();
    void EnsureParts(CharacterSkinGroup& group);
    void ShowGroup(size_t index);
    /// The figure's body renderers with their own slot materials.
    void CaptureBody();

    Ref<Humanoid> humanoid_;
    std::vector<CharacterSkinGroup> _characterSkinGroups;
    std::vector<Ref<GameObject>> _allParts;
    std::vector<RendererMaterial> _dictDefaultMat;
    int32_t _indexActiveSkin = -1;
    bool equippedOnce_ = false;
    bool gray_ = false;
    ConnectionList listeners_;
};
