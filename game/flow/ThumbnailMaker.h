// ThumbnailMaker: the capture tool for skin thumbnails. It shows a character in one skin of the group
// "Character"; key C saves the frame's middle square as "<data>/Thumbnails/<id>Thumbnail.png". The
// editor's edit of the id is stood in for by the left and right arrows, which step through the group.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class ActorSkinChanger;
class MySkinInfo;

class ThumbnailMaker : public engine::Behaviour {
public:
    // Scene data.
    std::string id = "CharacterDefault";
    engine::Ref<ActorSkinChanger> skinChanger;

    std::vector<MySkinInfo*> skinList;  // the group's skins, taken on the first frame
    std::string currentID;              // the skin shown

    // What an edit of the serialised values does: a new id that names a skin is shown.
    void OnValidate();
    // Where the thumbnail of a skin goes; empty for an id that is not a plain name.
    static std::filesystem::path ThumbnailPath(const std::string& skinID);

protected:
    void Start() override;
    void Update() override;

private:
    void Step(int by);
    engine::Routine Capture(std::filesystem::path path);
};
