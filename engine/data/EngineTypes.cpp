/*
 * Binds the engine's built-in C++ types to the names that authored content uses for them. One
 * function fills two registries, one for component types and one for asset types, and keeps no
 * state of its own. It has to run before content naming these types is loaded, since the loader
 * reads only records of registered asset types.
 */
#include "engine/data/EngineTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

// The name is passed as a string separate from the template argument, so renaming a class leaves
// its content name as it was, while changing the string breaks content files that still use the
// old one.
void RegisterEngineTypes() {
    ComponentTypes::Register<SpriteRenderer>("SpriteRenderer");
    ComponentTypes::Register<TextRenderer>("TextRenderer");
    ComponentTypes::Register<BoxCollider2D>("BoxCollider2D");
    ComponentTypes::Register<Camera>("Camera");
    ComponentTypes::Register<RectTransform>("RectTransform");
    ComponentTypes::Register<Canvas>("Canvas");
    ComponentTypes::Register<CanvasGroup>("CanvasGroup");
    ComponentTypes::Register<RectMask2D>("RectMask2D");
    ComponentTypes::Register<Image>("Image");
    ComponentTypes::Register<Text>("Text");
    ComponentTypes::Register<Button>("Button");
    ComponentTypes::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentTypes::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentTypes::Register<LayoutElement>("LayoutElement");
    ComponentTypes::Register<ContentSizeFitter>("ContentSizeFitter");
    ComponentTypes::Register<Scrollbar>("Scrollbar");
    ComponentTypes::Register<ScrollRect>("ScrollRect");
    ComponentTypes::Register<EventSystem>("EventSystem");
    ComponentTypes::Register<AudioSource>("AudioSource");
    ComponentTypes::Register<ParticleBurst>("ParticleBurst");
    ComponentTypes::Register<SortingGroup>("SortingGroup");
    // Goes to the asset registry because a clip is authored as a record of its own, not as a
    // component on a scene object.
    AssetTypes::Register<AudioClip>("AudioClip");
}

}  // namespace engine
