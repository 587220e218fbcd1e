// Textures particles use by default, made in code.
#pragma once

#include <memory>

class Texture2D;

class ParticleTextures {
public:
    /// A white 64 by 64 disc whose alpha falls smoothly from 1 at the centre to 0 at the rim. One per engine
    /// (the renderer keeps its GPU copy on the texture).
    static std::shared_ptr<Texture2D> SoftDisc();
};
