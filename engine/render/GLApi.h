// The OpenGL entry points the renderer uses, loaded at run time through SDL (no loader library).
#pragma once

#include <GL/glcorearb.h>

// Every call the renderer makes, each also present in OpenGL ES 3.0: X(Name, NAME) for glName.
#define RECESS_GL_FUNCTIONS(X)                          \
    X(GetString, GETSTRING)                             \
    X(GetIntegerv, GETINTEGERV)                         \
    X(GetError, GETERROR)                               \
    X(Enable, ENABLE)                                   \
    X(Disable, DISABLE)                                 \
    X(Viewport, VIEWPORT)                               \
    X(Scissor, SCISSOR)                                 \
    X(ClearColor, CLEARCOLOR)                           \
    X(Clear, CLEAR)                                     \
    X(ColorMask, COLORMASK)                             \
    X(DepthMask, DEPTHMASK)                             \
    X(DepthFunc, DEPTHFUNC)                             \
    X(BlendFuncSeparate, BLENDFUNCSEPARATE)             \
    X(CullFace, CULLFACE)                               \
    X(FrontFace, FRONTFACE)                             \
    X(PolygonOffset, POLYGONOFFSET)                     \
    X(PixelStorei, PIXELSTOREI)                         \
    X(ReadPixels, READPIXELS)                           \
    X(ReadBuffer, READBUFFER)                           \
    X(DrawBuffers, DRAWBUFFERS)                         \
    X(GenTextures, GENTEXTURES)                         \
    X(DeleteTextures, DELETETEXTURES)                   \
    X(BindTexture, BINDTEXTURE)                         \
    X(ActiveTexture, ACTIVETEXTURE)                     \
    X(TexImage2D, TEXIMAGE2D)                           \
    X(TexParameteri, TEXPARAMETERI)                     \
    X(GenerateMipmap, GENERATEMIPMAP)                   \
    X(GenSamplers, GENSAMPLERS)                         \
    X(DeleteSamplers, DELETESAMPLERS)                   \
    X(BindSampler, BINDSAMPLER)                         \
    X(SamplerParameteri, SAMPLERPARAMETERI)             \
    X(GenBuffers, GENBUFFERS)                           \
    X(DeleteBuffers, DELETEBUFFERS)                     \
    X(BindBuffer, BINDBUFFER)                           \
    X(BufferData, BUFFERDATA)                           \
    X(BufferSubData, BUFFERSUBDATA)                     \
    X(GenVertexArrays, GENVERTEXARRAYS)                 \
    X(DeleteVertexArrays, DELETEVERTEXARRAYS)           \
    X(BindVertexArray, BINDVERTEXARRAY)                 \
    X(EnableVertexAttribArray, ENABLEVERTEXATTRIBARRAY) \
    X(VertexAttribPointer, VERTEXATTRIBPOINTER)         \
    X(VertexAttribDivisor, VERTEXATTRIBDIVISOR)         \
    X(DrawElementsInstanced, DRAWELEMENTSINSTANCED)     \
    X(DrawElements, DRAWELEMENTS)                       \
    X(CreateShader, CREATESHADER)                       \
    X(ShaderSource, SHADERSOURCE)                       \
    X(CompileShader, COMPILESHADER)                     \
    X(GetShaderiv, GETSHADERIV)                         \
    X(GetShaderInfoLog, GETSHADERINFOLOG)               \
    X(DeleteShader, DELETESHADER)                       \
    X(CreateProgram, CREATEPROGRAM)                     \
    X(AttachShader, ATTACHSHADER)                       \
    X(LinkProgram, LINKPROGRAM)                         \
    X(GetProgramiv, GETPROGRAMIV)                       \
    X(GetProgramInfoLog, GETPROGRAMINFOLOG)             \
    X(DeleteProgram, DELETEPROGRAM)                     \
    X(UseProgram, USEPROGRAM)                           \
    X(GetUniformLocation, GETUNIFORMLOCATION)           \
    X(Uniform1i, UNIFORM1I)                             \
    X(Uniform1f, UNIFORM1F)                             \
    X(Uniform2f, UNIFORM2F)                             \
    X(Uniform3f, UNIFORM3F)                             \
    X(Uniform4f, UNIFORM4F)                             \
    X(UniformMatrix4fv, UNIFORMMATRIX4FV)               \
    X(GenFramebuffers, GENFRAMEBUFFERS)                 \
    X(DeleteFramebuffers, DELETEFRAMEBUFFERS)           \
    X(BindFramebuffer, BINDFRAMEBUFFER)                 \
    X(FramebufferTexture2D, FRAMEBUFFERTEXTURE2D)       \
    X(FramebufferRenderbuffer, FRAMEBUFFERRENDERBUFFER) \
    X(CheckFramebufferStatus, CHECKFRAMEBUFFERSTATUS)   \
    X(GenRenderbuffers, GENRENDERBUFFERS)               \
    X(DeleteRenderbuffers, DELETERENDERBUFFERS)         \
    X(BindRenderbuffer, BINDRENDERBUFFER)               \
    X(RenderbufferStorage, RENDERBUFFERSTORAGE)         \
    X(BlitFramebuffer, BLITFRAMEBUFFER)

/// Entry points as `gl::Name`; valid once `gl::Load` has succeeded with a current context.
namespace gl {
// Turns one list entry into one pointer definition: X(Clear, CLEAR) becomes inline PFNGLCLEARPROC
// Clear = nullptr. The list gives both spellings because the preprocessor cannot change case: the
// first names the variable and the string Load looks up, the second is pasted into the type name
// from glcorearb.h, so a misspelt one does not compile. The inline keyword lets all source files
// that include this header share a single variable, so a pointer filled in by Load is the same one
// that drawing code calls through.
#define RECESS_GL_DECLARE(name, upper) inline PFNGL##upper##PROC name = nullptr;
// The pointers declared here and the lookups in Load come from the same list, so a new entry point
// takes one new line in that list and cannot be declared without also being resolved. Before Load
// runs the pointers are null, and calling through a null pointer is undefined behaviour. Load also
// stores null for a name it cannot find, so after it returns false some pointers may work and
// others not. Being inside the namespace, they drop the gl prefix and do not collide with global
// functions such as glClear.
RECESS_GL_FUNCTIONS(RECESS_GL_DECLARE)
#undef RECESS_GL_DECLARE

/// Resolves every entry point for the current context; false (with a log line) if one is missing.
bool Load();
}  // namespace gl
