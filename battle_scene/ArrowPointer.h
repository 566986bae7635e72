// ArrowPointer: dragging pieces while a round is prepared: press on a piece, an arrow follows the
// pointer, and the release drops the piece on a board tile, a hand slot or the sell button.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle_view/IInGameFlow.h"
#include "battle_view/SceneLookup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"

namespace plumvale {

class CharacterTile;
class HandSlot;
class IBattleTutorial;
class IBoardPiece;
class InGameCharacterManager;
class UISellCharacter;

/// A component on the arrow object under the battle canvas. Each frame: when the flow is not
/// preparing a round, a drag ends at once (dropping on its target, as a release does); else a
/// release ends a drag and a press starts one. Targets follow the pointer every frame. Main
/// thread only.
class ArrowPointer final : public engine::Component {
public:
    static constexpr const char* kUserTileTag = "UserTile";

    float materialmove = 0.06f;
    float materialLength = 0.02f;
    /// The tutorial steps (their scene objects' names) that wait for a piece to be placed.
    std::vector<std::string> tutorialSteps;

    /// The canvases "CanvasBaseUIs" (hand, sell button) and "CanvasPanels", the main camera,
    /// the canvas rectangle and the children "Body" and "Head", taken when it wakes.
    engine::Ref<engine::UiRaycaster> uiRaycaster_baseui;
    engine::Ref<engine::UiRaycaster> uiRaycaster_panelui;
    engine::Ref<engine::Camera> mainCam;
    engine::Ref<engine::RectTransform> rtf_canvas_parents;
    engine::Ref<engine::RectTransform> rtf_body;
    engine::Ref<engine::RawImage> rawimage_body;
    engine::Ref<engine::RectTransform> rtf_head;

    /// The press: the topmost board-UI element when there is one (a hand slot holding a piece
    /// starts its drag, anything else picks nothing), else the player's piece on the tile under
    /// the pointer; a panel under the pointer picks nothing.
    void CheckRaycast();
    /// The press in the tutorial battle (see SetTutorialMethodes).
    void CheckRaycast_Tutorial();
    /// Starts dragging `piece` from `screenPosition`.
    void Init(engine::Vector2 screenPosition, IBoardPiece& piece);
    /// Ends a drag: drops on the UI target, else the board-tile target (possibly none).
    void End();
    /// Drops `piece` on the target: a player tile, a hand slot or the sell button; none or
    /// anything else leaves it where it was.
    void SetPosWithTag(engine::GameObject* target);
    /// The tutorial drop: only an empty player tile other than the piece's own.
    void SetPosWithTagTutorial(engine::GameObject* target);

    void MoveToChess(IBoardPiece& piece, CharacterTile& tile);
    void ChangeChessCharacter(IBoardPiece& piece, CharacterTile& tile);
    void MoveToHand(IBoardPiece& piece, int slot);
    void ChangeHandCharacter(IBoardPiece& piece, int slot);

    void HidePointer();
    /// The tutorial variants of press and drop; the tutorial is kept.
    void SetTutorialMethodes(IBattleTutorial* tutorial);

    bool IsActive() const { return isActive; }
    IBoardPiece* GetStartCharacter() const { return SelectedCharacter.Get(); }
    engine::GameObject* UiTarget() const { return Object_target_Ui.Get(); }
    CharacterTile* TileTarget() const { return Object_target_Main.Get(); }

    SceneLookup<InGameCharacterManager> characterManager;
    SceneLookup<IInGameFlow> flowManager;
    SceneLookup<UISellCharacter> sellUI;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine UpdateTarget();
    engine::Routine BodyMove();
    void FollowPointer();
    void SetTileTarget(CharacterTile* tile);
    bool PressOnHole();

    bool isActive = false;
    engine::Ref<IBoardPiece> SelectedCharacter;
    engine::Ref<engine::GameObject> Object_target_Ui;
    engine::Ref<CharacterTile> Object_target_Main;
    engine::Vector2 origin_;
    engine::RoutineHandle corUpdateTarget;
    engine::RoutineHandle corBodyMove;
    std::function<void()> action_check_raycast;
    std::function<void(engine::GameObject*)> action_process_result;
    engine::Ref<IBattleTutorial> tutorial;
};

}  // namespace plumvale
