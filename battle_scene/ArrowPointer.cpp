// Dragging pieces between the board, the hand and the sell button.
#include "battle_scene/ArrowPointer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle_scene/CharacterTile.h"
#include "battle_scene/HandSlot.h"
#include "battle_scene/IBattleTutorial.h"
#include "battle_scene/IBoardPiece.h"
#include "battle_scene/IRoundPiece.h"
#include "battle_scene/InGameCharacterManager.h"
#include "battle_scene/InGameRayCaster.h"
#include "battle_scene/RoundPieceOf.h"
#include "battle_scene/UISellCharacter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Collider2D.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSpace.h"
#include "player/UserDataManager.h"

namespace plumvale {
namespace {

// Runs a drag from press to drop. `Update` starts it through the press handler, which finds a
// piece and calls `Init`; two routines then follow the pointer and scroll the arrow's texture
// until `End` hands the target to the drop handler. Both handlers are stored functions, so the
// tutorial can swap in stricter ones. The drop handler picks a move or a swap by whether the
// destination is taken, and those methods change the board and hand through
// `InGameCharacterManager`. At most one target, UI or tile, is held at a time.
constexpr float kBodyHeight = 150.0f;

// Returns the first raycaster whose object has this exact name, or null when there is none.
engine::UiRaycaster* CanvasRaycaster(const char* name) {
    for (auto* raycaster : engine::Engine::Current().FindObjectsOfType<engine::UiRaycaster>(true)) {
        if (raycaster->GetGameObject().Name() == name) return raycaster;
    }
    return nullptr;
}

/// The player tile under the pointer, or null; `other` tells whether some other collider is there.
CharacterTile* UserTileAt(const engine::Camera* camera, engine::Vector2 screen, bool& other) {
    // Three outcomes: nothing hit gives null and false, a foreign collider gives null and true, a
    // player tile gives the tile and false. `FollowPointer` needs the first two kept apart.
    other = false;
    engine::Collider2D* hit = InGameRayCaster::CheckCameraRaycast(camera, screen);
    if (hit == nullptr) return nullptr;
    if (!hit->GetGameObject().CompareTag(ArrowPointer::kUserTileTag)) {
        other = true;
        return nullptr;
    }
    CharacterTile* tile = hit->GetGameObject().GetComponent<CharacterTile>();
    // An object with the tile tag but no CharacterTile component counts as a foreign collider.
    other = tile == nullptr;
    return tile;
}

}  // namespace

void ArrowPointer::Awake() {
    uiRaycaster_baseui = CanvasRaycaster("CanvasBaseUIs");
    uiRaycaster_panelui = CanvasRaycaster("CanvasPanels");
    mainCam = engine::Camera::Main();
    if (auto* canvas = GetGameObject().GetComponentInParent<engine::Canvas>()) {
        rtf_canvas_parents = canvas->GetGameObject().GetComponent<engine::RectTransform>();
    }
    if (engine::GameObject* body = GetGameObject().Find("Body")) {
        rtf_body = body->GetComponent<engine::RectTransform>();
        rawimage_body = body->GetComponent<engine::RawImage>();
        if (engine::GameObject* head = body->Find("Head")) rtf_head = head->GetComponent<engine::RectTransform>();
    }
    // The ordinary handlers are set here, so `SetTutorialMethodes` has to run after waking or its
    // variants would be overwritten.
    action_check_raycast = [this] { CheckRaycast(); };
    action_process_result = [this](engine::GameObject* target) { SetPosWithTag(target); };
    // Has to follow the lookup of body and head, since it hides only what those references hold.
    HidePointer();
}

void ArrowPointer::Update() {
    IInGameFlow* flow = flowManager.Get();
    // Tested before the pointer, so leaving the preparation phase ends a drag even while the
    // button is held. `End` returns at once when no drag is running, which makes the repeated call
    // harmless.
    if (flow == nullptr || flow->GetGameState() != eGameState::PrePareRound) {
        End();
    } else if (engine::PointerInput::ReleasedThisFrame() && isActive) {
        End();
    } else if (engine::PointerInput::PressedThisFrame() && !isActive) {
        action_check_raycast();
    }
}

void ArrowPointer::CheckRaycast() {
    const engine::Vector2 at = engine::PointerInput::Position();
    // Panels are asked first, so an open panel blocks both the hand and the board beneath it.
    if (InGameRayCaster::CheckUIRaycast(uiRaycaster_panelui.Get(), at).isHit) return;
    const GraphicRaycastResult ui = InGameRayCaster::CheckUIRaycast(uiRaycaster_baseui.Get(), at);
    if (ui.isHit) {
        engine::GameObject* top = ui.results.front().object;
        auto* slot = top->CompareTag(HandSlot::kTag) ? top->GetComponent<HandSlot>() : nullptr;
        if (slot != nullptr && slot->Character() != nullptr) {
            // The arrow starts at the middle of the slot, not where the finger landed; the press
            // point serves only when the slot has no rectangle.
            const engine::Vector2 from =
                slot->rectTransform.Get() != nullptr ? engine::UiSpace::ScreenCenterOf(*slot->rectTransform) : at;
            Init(from, *slot->Character());
        }
        // Any board-UI hit ends the search, even an empty slot, so a press never goes through the
        // UI to a tile behind it.
        return;
    }
    bool other = false;
    CharacterTile* tile = UserTileAt(mainCam.Get(), at, other);
    InGameCharacterManager* board = characterManager.Get();
    IBoardPiece* piece = nullptr;
    // `other` is of no use for a press: without a player tile that holds a piece, nothing is
    // picked up.
    if (tile == nullptr || board == nullptr || !board->userChess().GetChess(tile, piece)) return;
    Init(engine::UiSpace::WorldToScreen(tile->GetPos(), mainCam.Get()), *piece);
    // Only a piece taken from the board is shown lifted; one from the hand starts its drag without
    // it.
    if (IRoundPiece* round = RoundPieceOf(piece)) round->PlayLifted(true);
}

bool ArrowPointer::PressOnHole() { return InGameRayCaster::PressOnTutorialMask(); }

void ArrowPointer::CheckRaycast_Tutorial() {
    // While the tutorial runs, only a press inside a cut-out of its mask reaches the board.
    if (!UserDataManager::Instance().tutorial && PressOnHole()) return;
    const engine::Vector2 at = engine::PointerInput::Position();
    if (InGameRayCaster::CheckUIRaycast(uiRaycaster_panelui.Get(), at).isHit) return;
    // While steps remain, only presses on the base UI go on, so pieces can be dragged from the
    // hand but not picked up from the board. Once the list is empty, board presses work too.
    if (InGameRayCaster::CheckUIRaycast(uiRaycaster_baseui.Get(), at).isHit || tutorialSteps.empty()) {
        CheckRaycast();
    }
}

void ArrowPointer::Init(engine::Vector2 screenPosition, IBoardPiece& piece) {
    // Must be true before `UpdateTarget` starts, because its loop ends as soon as it reads false.
    isActive = true;
    // Held as a Ref, so `UpdateTarget` can notice when the piece disappears during the drag.
    SelectedCharacter = RefTo(piece);
    origin_ = screenPosition;
    // Only x and y move to the start point; the arrow keeps its own depth.
    engine::Vector3 position = GetGameObject().GetTransform().Position();
    GetGameObject().GetTransform().SetPosition({screenPosition.x, screenPosition.y, position.z});
    if (rtf_body.Get() != nullptr) rtf_body->GetGameObject().SetActive(true);
    if (rtf_head.Get() != nullptr) rtf_head->GetGameObject().SetActive(true);
    if (UISellCharacter* sell = sellUI.Get()) sell->Open();
    // The running checks keep a second copy of either routine from starting, which for `BodyMove`
    // would double the scroll speed.
    if (!corUpdateTarget.IsRunning()) corUpdateTarget = StartRoutine(UpdateTarget());
    if (!corBodyMove.IsRunning()) corBodyMove = StartRoutine(BodyMove());
}

void ArrowPointer::SetTileTarget(CharacterTile* tile) {
    // The old tile loses its focus before the new one gains it, so one tile at most is lit.
    // Passing the same tile again leaves it lit, and null just clears the target.
    if (CharacterTile* old = Object_target_Main.Get(); old != nullptr && old != tile) old->SetTileFocus(false);
    Object_target_Main = tile;
    if (tile != nullptr) tile->SetTileFocus(true);
}

void ArrowPointer::FollowPointer() {
    const engine::Vector2 at = engine::PointerInput::Position();
    const float dx = at.x - origin_.x;
    const float dy = at.y - origin_.y;
    // The arrow turns about its start point: a pointer straight above it (dx 0, dy 100) gives 90
    // degrees, one to the right gives 0.
    GetGameObject().GetTransform().SetLocalEulerAngles(
        {0.0f, 0.0f, std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>});
    if (rtf_body.Get() != nullptr) {
        const float canvasHeight = rtf_canvas_parents.Get() != nullptr ? rtf_canvas_parents->GetRect().height
                                                                       : static_cast<float>(engine::Screen::Height());
        const float viewport = mainCam.Get() != nullptr ? mainCam->viewportRect.height : 1.0f;
        // The lower bound of 1 keeps the division below from dividing by zero.
        const float screenHeight = static_cast<float>(std::max(1, engine::Screen::Height()));
        const float headWidth = rtf_head.Get() != nullptr ? rtf_head->GetRect().width : 0.0f;
        // Turns the drag distance from screen pixels into canvas units, then leaves room for the
        // head. With dx 300 and dy 400 the distance is 500; canvas height 1080, screen height
        // 2160, viewport 1 and head width 50 give 500 * 1080 / 2160 - 50 = 200.
        const float length = std::sqrt(dx * dx + dy * dy) * canvasHeight / screenHeight / viewport - headWidth;
        rtf_body->SetSizeDelta({length, kBodyHeight});
        // The texture repeats with the length instead of stretching: 200 units at the default 0.02
        // show 4 repeats.
        if (engine::RawImage* body = rawimage_body.Get()) body->uvRect.width = length * materialLength;
    }
    const GraphicRaycastResult ui = InGameRayCaster::CheckUIRaycast(uiRaycaster_baseui.Get(), at);
    if (ui.isHit) {
        // UI and tile targets exclude each other, so the tile loses its focus as soon as the
        // pointer is over the base UI.
        SetTileTarget(nullptr);
        engine::GameObject* top = ui.results.front().object;
        UISellCharacter* sell = sellUI.Get();
        const bool sellButton = sell != nullptr && top == &sell->GetGameObject();
        // Only a hand slot or the sell button can become the UI target.
        if (top != Object_target_Ui.Get() && (top->CompareTag(HandSlot::kTag) || sellButton)) Object_target_Ui = top;
        return;
    }
    Object_target_Ui = nullptr;
    bool other = false;
    CharacterTile* tile = UserTileAt(mainCam.Get(), at, other);
    if (tile != nullptr) {
        // Skipped for an unchanged tile, so focus isn't set again every frame.
        if (tile != Object_target_Main.Get()) SetTileTarget(tile);
    } else if (!other) {
        SetTileTarget(nullptr);
    }
}

engine::Routine ArrowPointer::UpdateTarget() {
    while (isActive) {
        // Checked each frame before `FollowPointer`, as the piece can vanish between two frames.
        if (SelectedCharacter.Get() == nullptr) {
            // The piece went away under the drag (sold by a merge, the scene changing): no drop.
            isActive = false;
            // `BodyMove` has no end of its own and must be stopped here; this routine ends itself
            // by returning.
            StopRoutine(corBodyMove);
            HidePointer();
            if (UISellCharacter* sell = sellUI.Get()) sell->Close();
            co_return;
        }
        FollowPointer();
        co_await engine::WaitForNextFrame();
    }
}

engine::Routine ArrowPointer::BodyMove() {
    while (true) {
        // Shifting the texture makes the arrow seem to flow. At the defaults, 0.06 every 0.03 s is
        // about 2 texture widths a second.
        if (engine::RawImage* body = rawimage_body.Get()) body->uvRect.x -= materialmove;
        co_await engine::WaitForSeconds(0.03f);
    }
}

void ArrowPointer::End() {
    if (!isActive) return;
    // The UI target wins. When there is one, `FollowPointer` has already cleared the tile, so no
    // focus is left to take away.
    engine::GameObject* target = Object_target_Ui.Get();
    if (target == nullptr) {
        if (CharacterTile* tile = Object_target_Main.Get()) {
            tile->SetTileFocus(false);
            target = &tile->GetGameObject();
        }
    }
    // The lift is undone before the drop, so the piece is back to normal when it is placed,
    // swapped or sold. A null target still reaches the drop handler, which then does nothing.
    if (IBoardPiece* piece = SelectedCharacter.Get()) {
        if (IRoundPiece* round = RoundPieceOf(piece)) round->PlayLifted(false);
        action_process_result(target);
    }
    // Cleared only after the drop, so the next drag doesn't begin with this one's target.
    Object_target_Ui = nullptr;
    Object_target_Main = nullptr;
    StopRoutine(corUpdateTarget);
    StopRoutine(corBodyMove);
    HidePointer();
    isActive = false;
    if (UISellCharacter* sell = sellUI.Get()) sell->Close();
}

// Hides the two drawn parts only; the arrow object itself stays active.
void ArrowPointer::HidePointer() {
    if (rtf_body.Get() != nullptr) rtf_body->GetGameObject().SetActive(false);
    if (rtf_head.Get() != nullptr) rtf_head->GetGameObject().SetActive(false);
}

void ArrowPointer::SetPosWithTag(engine::GameObject* target) {
    IBoardPiece* piece = SelectedCharacter.Get();
    InGameCharacterManager* board = characterManager.Get();
    if (target == nullptr || piece == nullptr || board == nullptr) return;
    if (target->CompareTag(kUserTileTag)) {
        auto* tile = target->GetComponent<CharacterTile>();
        // Dropping a piece on its own tile changes nothing.
        if (tile == nullptr || piece->GetTile() == tile) return;
        // A taken tile leads to a swap, an empty one to a plain move. `MoveToChess` and
        // `ChangeChessCharacter` rely on this choice.
        if (board->userChess().ContainChessKey(tile)) {
            ChangeChessCharacter(*piece, *tile);
        } else {
            MoveToChess(*piece, *tile);
        }
    } else if (target->CompareTag(HandSlot::kTag)) {
        auto* slot = target->GetComponent<HandSlot>();
        // The slot number counts only while the piece is in the hand; a board piece may be dropped
        // on any slot.
        if (slot == nullptr || (piece->CurState() == eCharacterState::OnHand && piece->HandIndex() == slot->index))
            return;
        IBoardPiece* there = nullptr;
        if (board->hand().GetHand(slot->index, there)) {
            ChangeHandCharacter(*piece, slot->index);
        } else {
            MoveToHand(*piece, slot->index);
        }
    } else if (target->CompareTag(UISellCharacter::kTag)) {
        if (UISellCharacter* sell = sellUI.Get()) sell->SellCharacter(*piece);
    }
}

void ArrowPointer::SetPosWithTagTutorial(engine::GameObject* target) {
    IBoardPiece* piece = SelectedCharacter.Get();
    InGameCharacterManager* board = characterManager.Get();
    if (target == nullptr || piece == nullptr || board == nullptr || !target->CompareTag(kUserTileTag)) return;
    auto* tile = target->GetComponent<CharacterTile>();
    // Taken tiles are refused, so a tutorial drop never swaps two pieces.
    if (tile == nullptr || piece->GetTile() == tile || board->userChess().ContainChessKey(tile)) return;
    MoveToChess(*piece, *tile);
    IBattleTutorial* running = tutorial.Get();
    if (running == nullptr) return;
    // Finds the waiting step the tutorial is on now. If it is on none of them, the piece stays
    // placed and the tutorial isn't advanced.
    auto step = std::find_if(tutorialSteps.begin(), tutorialSteps.end(),
                             [&](const std::string& name) { return running->IsCurrentStep(name); });
    if (step == tutorialSteps.end()) return;
    // Removed before the tutorial is told, so the list is already up to date when it moves on.
    tutorialSteps.erase(step);
    if (tutorialSteps.empty()) action_process_result = [this](engine::GameObject* t) { SetPosWithTag(t); };
    running->ForceCompleteCallNaniCurrentStep();
}

void ArrowPointer::MoveToChess(IBoardPiece& piece, CharacterTile& tile) {
    InGameCharacterManager* board = characterManager.Get();
    if (board == nullptr) return;
    // A move within the board leaves the number of pieces unchanged, so the limit isn't checked.
    if (piece.CurState() == eCharacterState::OnChess) {
        board->SwapTileToTile(piece, &tile);
    } else if (piece.CurState() == eCharacterState::OnHand) {
        // Read before the removal, since the piece may have to return to this very slot.
        const int slot = piece.HandIndex();
        board->hand().RemoveHand(slot, false);
        // The piece comes from the hand and isn't in the count yet, so the count must be below the
        // limit, not equal to it.
        if (board->userChess().GetChessCount() < InGameCharacterManager::MaxChess) {
            if (IRoundPiece* round = RoundPieceOf(&piece)) round->PlaySpawnVoice();
            board->userChess().AddChess(&tile, piece, eCharacterState::OnChess);
        } else {
            board->hand().AddHand(slot, piece);  // a full board: back to its slot
        }
    }
}

void ArrowPointer::ChangeChessCharacter(IBoardPiece& piece, CharacterTile& tile) {
    InGameCharacterManager* board = characterManager.Get();
    if (board == nullptr) return;
    // Two board pieces trade tiles in one call, with no detour through the hand.
    if (piece.CurState() == eCharacterState::OnChess) {
        board->SwapTileToTile(piece, &tile);
        return;
    }
    if (piece.CurState() != eCharacterState::OnHand) return;
    IBoardPiece* other = nullptr;
    // The occupant is fetched before anything is removed, so a failed lookup leaves board and hand
    // untouched.
    if (!board->userChess().GetChess(&tile, other) || other == nullptr) return;
    const int slot = piece.HandIndex();
    // Both places are emptied before either is filled. A piece from slot 2 ends on the tile and
    // the former occupant in slot 2. One enters the board as one leaves, so no limit check is
    // needed.
    board->hand().RemoveHand(slot, false);
    board->userChess().RemoveChess(&tile, true, false);
    board->userChess().AddChess(&tile, piece, eCharacterState::OnChess);
    if (IRoundPiece* round = RoundPieceOf(&piece)) round->PlaySpawnVoice();
    board->hand().AddHand(slot, *other);
}

// Expects an empty slot; `SetPosWithTag` sends a taken one to `ChangeHandCharacter`.
void ArrowPointer::MoveToHand(IBoardPiece& piece, int slot) {
    InGameCharacterManager* board = characterManager.Get();
    if (board == nullptr) return;
    if (piece.CurState() == eCharacterState::OnChess) {
        board->userChess().RemoveChess(piece.GetTile(), true, false);
    } else if (piece.CurState() == eCharacterState::OnHand) {
        board->hand().RemoveHand(piece.HandIndex(), false);
    } else {
        // A piece in any other state was removed from nowhere, so it must not be added to the
        // hand.
        return;
    }
    board->hand().AddHand(slot, piece);
}

void ArrowPointer::ChangeHandCharacter(IBoardPiece& piece, int slot) {
    InGameCharacterManager* board = characterManager.Get();
    if (board == nullptr) return;
    IBoardPiece* other = nullptr;
    if (!board->hand().GetHand(slot, other) || other == nullptr) return;
    if (piece.CurState() == eCharacterState::OnChess) {
        // Remembered before the piece leaves the board, because the other piece goes to this tile.
        CharacterTile* tile = piece.GetTile();
        board->userChess().RemoveChess(tile, true, false);
        board->hand().RemoveHand(slot, false);
        board->hand().AddHand(slot, piece);
        board->userChess().AddChess(tile, *other, eCharacterState::OnChess);
    } else if (piece.CurState() == eCharacterState::OnHand) {
        // Noted before the removals, as the other piece takes this slot. Dragging from slot 1 to
        // slot 4 clears both, puts the dragged piece in 4 and the other in 1.
        const int from = piece.HandIndex();
        board->hand().RemoveHand(from, false);
        board->hand().RemoveHand(slot, false);
        board->hand().AddHand(slot, piece);
        board->hand().AddHand(from, *other);
    }
}

void ArrowPointer::SetTutorialMethodes(IBattleTutorial* running) {
    action_check_raycast = [this] { CheckRaycast_Tutorial(); };
    action_process_result = [this](engine::GameObject* target) { SetPosWithTagTutorial(target); };
    // With null the strict handlers still apply: pieces can be placed, but no step is completed.
    tutorial = running != nullptr ? RefTo(*running) : engine::Ref<IBattleTutorial>();
}

}  // namespace plumvale
