// The pools of UI parts: screen-space images, screen-space texts and world texts.
#pragma once

#include "toolkit/AbstractCanvasText.h"
#include "toolkit/AbstractTextMesh.h"
#include "toolkit/CanvasImage.h"
#include "toolkit/ObjectPool.h"

namespace TovariUtilities {

class CanvasImagePool : public ObjectPool<CanvasImage> {};
class CanvasTextPool : public ObjectPool<AbstractCanvasText> {};
class TextMeshPool : public ObjectPool<AbstractTextMesh> {};

}  // namespace TovariUtilities
