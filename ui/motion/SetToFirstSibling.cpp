// First-sibling placement.
#include "ui/motion/SetToFirstSibling.h"

#include "engine/core/Transform.h"

// Reorders once, in `Start`; siblings moved later can displace it.
void SetToFirstSibling::Start() {
    transform()->SetAsFirstSibling();
}
