/*
 * Gives station tests a PizzaVeges_Cut with its references filled in, and helpers that move it on
 * by time and by finger. The constructor creates zones, vegetables, knife and hands in a fixed
 * order, because much is later found by child index. A test normally calls Open, then either
 * OnBoard and Cut or CutAll to play a vegetable through, or the station's own steps to jump ahead.
 * The numeric value of Vege links the tables, the zones and the reference lists, so their orders
 * have to change together.
 */
#pragma once
// A cutting station like the content's, built in code: the board, six
// vegetables in their bowls with cut forms, slice markers and piece groups,
// the cut bowls, the board zones, the four hands, the knife with its trigger,
// the celebration and the Next buttons. Scene loads are recorded, not made.

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/station/Knife_Drag.h"
#include "game/station/PizzaVege_Drag.h"
#include "game/station/PizzaVeges_Cut.h"
#include "game/station/VegeCutting_Seq.h"
#include "game/station/VegeTrigger.h"
#include "tests/game/common/StageFixture.h"

namespace game::testing {

inline constexpr engine::Vec3 kBoardMiddle{0.67f, 1.85f, 0};
inline constexpr Vege kAllVeges[] = {Vege::Tomato, Vege::Onion,  Vege::Chilli,
                                     Vege::Garlic, Vege::HotDog, Vege::Mushroom};

// Indexed by the enum's value, so the entries must keep the order of kAllVeges: Chilli, at index
// 2, has 4 slices.
inline int SlicesOf(Vege v) {
    static constexpr int n[] = {3, 4, 4, 3, 5, 3};
    return n[static_cast<int>(v)];
}
// Not always one more than the slices: three cuts give the tomato four pieces and five give the
// hot dog six, but the onion has four of each. MakeVegetable uses the difference to decide whether
// the last slice moves a second piece.
inline int PiecesCount(Vege v) { return v == Vege::HotDog ? 6 : 4; }
// The second line's vegetables have their bowls below the board instead of beside it.
inline bool SecondLine(Vege v) { return v == Vege::HotDog || v == Vege::Mushroom; }

class StationFixture : public StageFixture {
protected:
    // No frame runs in this constructor, so the references set here are in place before the
    // station's first frame.
    StationFixture() {
        sound->objCut = Clip("objCut", 0.3);
        // Returning true reports a successful load while the world keeps its objects, so a test
        // can still inspect the station afterwards.
        world.SetSceneLoader([this](engine::World&, const std::string& name, std::string&) {
            loads.push_back(name);
            return true;
        });
        world.SetResourceSpriteLoader(
            [](const std::string& path, std::string&) { return BoxSprite(2.2f, 6.2f, path); });
        auto* go = world.CreateObject("Station");
        st = go->AddComponent<PizzaVeges_Cut>();
        st->bg = world.CreateObject("Background");
        // Starts below its place, so the opening has to raise it from y -6.
        st->Board = Box("Board", {0.67f, -6, 0}, 5.6f, 3.3f);
        st->VegeReacts = world.CreateObject("VegeReacts");
        for (Vege v : kAllVeges) {
            // Created in kAllVeges order, so child i of VegeReacts is the zone of vegetable i.
            // Each spans x -1.23 to 2.57 and y 0.45 to 3.25.
            auto* zone =
                Box(std::string("Zone_") + VegeName(v), kBoardMiddle, 3.8f, 2.8f, false, st->VegeReacts->transform());
            zone->SetActive(false);
        }
        for (Vege v : kAllVeges) MakeVegetable(v);
        MakeKnife();
        st->Ind_Obj = world.CreateObject("Ind_Obj");
        // The order sets the index used by Hand(i): 0 for a whole vegetable, 1 for the knife, 2
        // for pieces, 3 for the onion's pieces.
        for (const char* h : {"HandVege", "HandKnife", "HandPieces", "HandOnionPieces"})
            world.CreateObject(h, st->Ind_Obj->transform())->SetActive(false);
        st->ParticleObj = world.CreateObject("ParticleObj");
        burst = world.CreateObject("Celebration", st->ParticleObj->transform())->AddComponent<engine::ParticleSystem>();
        // Kept from starting by itself, so a playing burst proves that a finale started it.
        burst->playOnAwake = false;
        burst->looping = false;
        st->CongxTxt = world.CreateObject("CongxTxt");
        // Zero width and height, so a finale has to scale the text up to make it visible.
        st->CongxTxt->transform()->SetLocalScale({0, 0, 1});
        st->NextBtn_Pizza = world.CreateObject("NextBtn_Pizza");
        st->NextBtn_Pizza->SetActive(false);
        st->NextBtn_Burger = world.CreateObject("NextBtn_Burger");
        st->NextBtn_Burger->SetActive(false);
    }

    engine::GameObject* Obj(const engine::Ref<engine::GameObject>& r) { return r.Get(); }

    /// The vegetable's slice marker k.
    engine::GameObject* Marker(Vege v, int k) { return st->CutObjOf(v)->transform()->GetChild(k)->gameObject(); }
    // Meant for k below SlicesOf(v): the markers are the cut form's first children, and those
    // after them have no BoxCollider2D.
    engine::BoxCollider2D* MarkerBox(Vege v, int k) { return Marker(v, k)->GetComponent<engine::BoxCollider2D>(); }
    engine::GameObject* Hand(int i) { return st->Ind_Obj->transform()->GetChild(i)->gameObject(); }
    engine::GameObject* PieceChild(Vege v, int i) { return st->PiecesOf(v)->transform()->GetChild(i)->gameObject(); }
    engine::GameObject* KnifeGo() { return st->Knife.Get(); }
    engine::Vec3 At(engine::GameObject* go) { return go->transform()->Position(); }

    /// Runs the opening to where the tomato is draggable.
    void Open() { Seconds(1.2); }

    /// Puts the vegetable on the board as its drop would, and waits until the knife is free.
    void OnBoard(Vege v) {
        // A real drop also removes the drag handler, so the sequence starts from the same state.
        if (auto* drag = st->WholeOf(v)->GetComponent<PizzaVege_Drag>()) world.Destroy(drag);
        st->OnBoard(v);
        Seconds(1.2);
    }

    /// Drags the knife from where it is onto slice marker k, then lets the cut run for `after` seconds.
    void Cut(Vege v, int k, double after = 1.3) {
        // The knife's own position lies just inside its box, so pressing there takes hold of it.
        Press(At(KnifeGo()));
        MoveTo(At(Marker(v, k)));
        Release();
        Seconds(after);
    }

    void CutAll(Vege v) {
        // The last slice gets 2.5 s for what follows the final cut. Three slices take 1.3 + 1.3 +
        // 2.5 = 5.1 s of waiting.
        for (int k = 0; k < SlicesOf(v); ++k) Cut(v, k, k + 1 < SlicesOf(v) ? 1.3 : 2.5);
    }

    PizzaVeges_Cut* st = nullptr;
    engine::ParticleSystem* burst = nullptr;
    std::vector<std::string> loads;

private:
    void MakeVegetable(Vege v) {
        std::string name = VegeName(v);
        // The second line's bowls stand at 1.85 - 6.7 = -4.85, the others at 1.6.
        float y = SecondLine(v) ? kBoardMiddle.y - 6.7f : 1.6f;
        auto* bowl = Box(name + "Bowl", {-12, y, 0}, 3, 1.8f);
        // A child of its bowl, so moving the bowl carries the vegetable with it.
        auto* whole = Box(name, {-12, y + 0.15f, 0}, 2.4f, 1.9f, false, bowl->transform());
        whole->AddComponent<engine::BoxCollider>()->size = {2.4f, 1.9f, 0};
        whole->transform()->SetLocalScale({0.753558f, 0.753558f, 1});
        world.CreateObject("PiecePlace", bowl->transform())->transform()->SetLocalScale({0.5f, 0.5f, 1});
        auto* cutBowl = Box("Cut" + name + "_Bowl", {-12, y, 0}, 3.2f, 1.8f);
        // Created before the glow, so that the glow is child 1, where the tests look for the
        // highlight and the tomato's and onion's pieces take their place and scale.
        world.CreateObject("Front", cutBowl->transform());
        auto* glow = world.CreateObject("Glow", cutBowl->transform());
        glow->transform()->SetLocalPosition({0, 0.55f, 0});
        glow->transform()->SetLocalScale({0.42f, 0.42f, 1});
        glow->SetActive(false);

        auto* holder = world.CreateObject(name + "Cut");
        holder->transform()->SetPosition(kBoardMiddle);
        // The holder's children must stay in the order cut form, juice, guides: the tests reach
        // the guides as child 2.
        auto* cut = world.CreateObject("Cut" + name, holder->transform());
        cut->SetActive(false);
        auto* juice = world.CreateObject("Juice", holder->transform());
        juice->AddComponent<engine::ParticleSystem>()->playOnAwake = false;
        auto* guides = world.CreateObject("Guides", holder->transform());
        int slices = SlicesOf(v);
        std::vector<VegeCutting_Seq*> data;
        for (int k = 0; k < slices; ++k) {
            auto* marker = world.CreateObject(name + "Slice" + std::to_string(k), cut->transform());
            // Markers run from right to left, 0.8 apart: 1.2, 0.4, -0.4 and so on from the board's
            // middle.
            float bx = 1.2f - 0.8f * k;
            marker->transform()->SetLocalPosition({bx, 0, 0});
            auto* box = marker->AddComponent<engine::BoxCollider2D>();
            box->size = {0.16f, 1.5f};
            // Off until the station's OnBoard sequence turns it on.
            box->SetEnabled(false);
            marker->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
            auto* d = marker->AddComponent<VegeCutting_Seq>();
            // The knife's places are in world space while CutPart_Pos is relative to the cut form,
            // so only the former add the board's middle: marker 0 has bx 1.2 and x 1.87.
            float x = kBoardMiddle.x + bx;
            d->KnifePosStart = {x, kBoardMiddle.y + 1.35f};
            d->KnifeRotaton = {0, 0, -8};
            d->KnifePosDown = {x, kBoardMiddle.y - 1.1f};
            d->KnifePosUp = {x + 0.35f, kBoardMiddle.y + 2.2f};
            d->CutPart_Pos = {bx + 0.3f, 0.1f};
            d->CutParticles = juice;
            // Exactly one of the six flags is set, the one for this vegetable.
            d->Tomato = v == Vege::Tomato;
            d->Onion = v == Vege::Onion;
            d->Chili = v == Vege::Chilli;
            d->Garlic = v == Vege::Garlic;
            d->HotDog = v == Vege::HotDog;
            d->Mushroom = v == Vege::Mushroom;
            auto* guide = world.CreateObject("Guide" + std::to_string(k), guides->transform());
            guide->SetActive(false);
            d->CurrentInd = guide;
            data.push_back(d);
        }
        // The hot dog and the mushroom have no "End" child, so their piece group follows the
        // markers directly: it is child 5 for the hot dog, but child 4 for the tomato with its
        // three markers.
        if (v != Vege::HotDog && v != Vege::Mushroom) world.CreateObject("End", cut->transform());
        auto* group = world.CreateObject(std::string("Piece") + name + "_Obj", cut->transform());
        // Too small to be pressed; CutOk gives the group its real box once the pieces may be
        // dragged.
        group->AddComponent<engine::BoxCollider>()->size = {0.001f, 0.001f, 0};
        for (int i = 0; i < PiecesCount(v); ++i)
            Box("Piece" + std::to_string(i), {kBoardMiddle.x + 1.2f - 0.8f * i, kBoardMiddle.y, 0}, 0.8f, 2.4f, false,
                group->transform())
                ->GetComponent<engine::SpriteRenderer>()
                ->sortingOrder = 5;
        // A second pass, because each marker refers to the one after it and to pieces that did not
        // exist during the first.
        for (int k = 0; k < slices; ++k) {
            data[k]->CutPart = group->transform()->GetChild(std::min(k, PiecesCount(v) - 1))->gameObject();
            if (k + 1 < slices) {
                data[k]->NextPiece = data[k + 1]->gameObject();
                // Guides are chained like the markers, so each cut knows which guide comes next.
                data[k]->NextInd = data[k + 1]->CurrentInd;
            } else if (k + 1 < PiecesCount(v)) {
                // Only where there are more pieces than slices does the last cut move two: the hot
                // dog's marker 4 takes pieces 4 and 5, the onion's marker 3 just piece 3.
                data[k]->CutPart2 = group->transform()->GetChild(k + 1)->gameObject();
                data[k]->CutPart2_Pos = {-2, 0.1f};
            }
        }
        using Obj = engine::Ref<engine::GameObject>;
        // These lists follow the enum's order; a swapped entry would give one vegetable another's
        // objects without any error.
        Obj* wholes[] = {&st->Tomato, &st->Onion, &st->Chilli, &st->Garlic, &st->HotDog, &st->Mushroom};
        Obj* bowls[] = {&st->TomatoBowl, &st->OnionBowl,  &st->ChilliBowl,
                        &st->GarlicBowl, &st->HotDogBowl, &st->MushroomBowl};
        Obj* cuts[] = {&st->CutTomato_obj, &st->CutOnion_Obj,  &st->CutChilli_obj,
                       &st->CutGarlic_obj, &st->CutHotDog_obj, &st->CutMushroom_obj};
        Obj* groups[] = {&st->PieceTomatoObj, &st->PieceOnionObj,  &st->PieceChilliObj,
                         &st->PieceGarlicObj, &st->PieceHotDogObj, &st->PieceMushroomObj};
        Obj* cutBowls[] = {&st->CutTomato_Bowl, &st->CutOnion_Bowl,  &st->CutChilli_Bowl,
                           &st->CutGarlic_Bowl, &st->CutHotDog_Bowl, &st->CutMushroom_Bowl};
        int i = static_cast<int>(v);
        *wholes[i] = whole;
        *bowls[i] = bowl;
        *cuts[i] = cut;
        *groups[i] = group;
        *cutBowls[i] = cutBowl;
    }

    void MakeKnife() {
        auto* knife = Box("Knife", {12, 1.21f, 0}, 2.2f, 6.2f);
        knife->transform()->SetLocalScale({0.5f, 0.5f, 1});
        auto* box = knife->AddComponent<engine::BoxCollider>();
        // Local y runs from 3 - 3.1 = -0.1 to 6.1, so the knife's origin is just inside and a
        // press on it counts.
        box->center = {0, 3, 0};
        box->size = {2.2f, 6.2f, 0};
        auto* blade = knife->AddComponent<engine::PolygonCollider2D>();
        // A trigger reports touching the markers without pushing against them.
        blade->isTrigger = true;
        blade->points = {{-0.3f, 0.05f}, {0.3f, 0.05f}, {0.3f, 1.6f}, {-0.3f, 1.6f}};
        knife->AddComponent<VegeTrigger>();
        st->Knife = knife;
    }
};

}  // namespace game::testing
