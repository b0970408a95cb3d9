#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Text.h"

namespace game {

/// The six vegetables the cutting station knows, in the order of its two lines.
enum class Vege { Tomato, Onion, Chilli, Garlic, HotDog, Mushroom };

/// The cutting station's director: brings each vegetable in on its bowl, turns
/// it into its cuttable form once it is on the board, brings the bowl for its
/// pieces when the knife has cut the last slice, and moves on to the next
/// vegetable, or to the finale, once the pieces are in their bowl. The drag
/// handler and the knife reach it through `instance` and start its sequences.
class PizzaVeges_Cut : public engine::Cloneable<PizzaVeges_Cut, engine::Behaviour> {
public:
    static PizzaVeges_Cut* Instance() { return instance.Get(); }
    static inline engine::Ref<PizzaVeges_Cut> instance;

    using Obj = engine::Ref<engine::GameObject>;
    float bgYPos = 4.62f;
    /// Heard with the finale's confetti: a cheer and the station's own line.
    engine::AudioClipPtr finaleCheer;
    engine::AudioClipPtr finaleVoice;
    Obj bg, HotDogBowl, MushroomBowl, NextBtn_Pizza, CongxTxt, GarlicBowl, TomatoBowl, OnionBowl, ChilliBowl, Ind_Obj,
        VegeReacts, Board, TomatoObj, CutTomato_obj, CutChilli_obj, CutOnion_Obj, CutHotDog_obj, Mushroom_obj,
        PieceTomatoObj, PieceOnionObj, PieceMushroomObj, ParticleObj, PieceChilliObj, PieceGarlicObj, PieceHotDogObj,
        CutGarlic_obj, CutMushroom_obj, Tomato, Onion, Garlic, Chilli, HotDog, Mushroom, CutTomato_Bowl, CutOnion_Bowl,
        CutChilli_Bowl, CutGarlic_Bowl, CutHotDog_Bowl, CutMushroom_Bowl, NextBtn_Burger;
    engine::Ref<engine::Text> CoinsNo;
    Obj Knife;
    int TomatoVal = 0, OnionVal = 0, GarlicVal = 0, ChilliVal = 0, HotDogVal = 0, MushroomVal = 0;

    /// Content option: after the garlic's pieces are in their bowl the hot dog
    /// and the mushroom follow (the second line, ending at NextBtn_Burger)
    /// instead of the pizza finale.
    bool secondLine = false;
    /// Where the view goes while the second line runs: its bowls stand below the board.
    float secondLineCameraY = -2;

    void TomatoOnBoard() { StartSequence(TomatoOnBoard_Wait()); }
    void TomatoCut_Ok() { StartSequence(TomatoCut_Ok_Wait()); }
    void TomatoOnBowl() { StartSequence(TomatoOnBowl_Wait()); }
    void OnionOnBoard() { StartSequence(OnionOnBoard_Wait()); }
    void OnionCut_Ok() { StartSequence(OnionCut_Ok_Wait()); }
    void OnionOnBowl() { StartSequence(OnionOnBowl_Wait()); }
    void ChilliOnBoard() { StartSequence(ChilliOnBoard_Wait()); }
    void ChilliCut_Ok() { StartSequence(ChilliCut_Ok_Wait()); }
    void ChilliOnBowl() { StartSequence(ChilliOnBowl_Wait()); }
    void GarlicOnBoard() { StartSequence(GarlicOnBoard_Wait()); }
    void GarlicCut_Ok() { StartSequence(GarlicCut_Ok_Wait()); }
    void GarlicOnBowl() { StartSequence(GarlicOnBowl_Wait()); }
    void HotDogOnBoard() { StartSequence(HotDogOnBoard_Wait()); }
    void HotDogCut_Ok() { StartSequence(HotDogCut_Ok_Wait()); }
    void HotDogOnBowl() { StartSequence(HotDogOnBowl_Wait()); }
    void MushroomOnBoard() { StartSequence(MushroomOnBoard_Wait()); }
    void MushroomCut_Ok() { StartSequence(MushroomCut_Ok_Wait()); }
    void MushroomOnBowl() { StartSequence(MushroomOnBowl_Wait()); }
    void NextBtn_Pizza_fun() { StartSequence(NextBtn_Pizza_Wait()); }
    void NextBtn_Burger_fun() { StartSequence(NextBtn_Burger_Wait()); }

    /// The three moments of a vegetable, for the scripts that know it by kind.
    void OnBoard(Vege v);
    void CutOk(Vege v);
    void OnBowl(Vege v);

    // The station's objects by vegetable (empty where content has none).
    engine::GameObject* WholeOf(Vege v) const;
    engine::GameObject* SourceBowlOf(Vege v) const;
    engine::GameObject* CutObjOf(Vege v) const;
    engine::GameObject* PiecesOf(Vege v) const;
    engine::GameObject* CutBowlOf(Vege v) const;
    engine::GameObject* ZoneOf(Vege v) const;
    /// Where the whole vegetable is dropped: its zone, or the board.
    engine::GameObject* DropPlaceOf(Vege v) const;
    int& CounterOf(Vege v);

    void Awake() override;
    void Start() override;

private:
    engine::Sequence Opening();
    engine::Sequence OnBoard_Wait(Vege v);
    engine::Sequence CutOk_Wait(Vege v);
    engine::Sequence OnBowl_Wait(Vege v);
    /// The pieces into their bowl, then the next vegetable comes in.
    engine::Sequence BowlToNext(Vege v);
    /// The pieces into their bowl, then the line's four bowls gather for the congratulation.
    engine::Sequence Finale(Vege last);
    engine::Sequence NextBtn_Pizza_Wait();
    engine::Sequence NextBtn_Burger_Wait();

    engine::Sequence TomatoOnBoard_Wait() { return OnBoard_Wait(Vege::Tomato); }
    engine::Sequence TomatoCut_Ok_Wait() { return CutOk_Wait(Vege::Tomato); }
    engine::Sequence TomatoOnBowl_Wait() { return OnBowl_Wait(Vege::Tomato); }
    engine::Sequence OnionOnBoard_Wait() { return OnBoard_Wait(Vege::Onion); }
    engine::Sequence OnionCut_Ok_Wait() { return CutOk_Wait(Vege::Onion); }
    engine::Sequence OnionOnBowl_Wait() { return OnBowl_Wait(Vege::Onion); }
    engine::Sequence ChilliOnBoard_Wait() { return OnBoard_Wait(Vege::Chilli); }
    engine::Sequence ChilliCut_Ok_Wait() { return CutOk_Wait(Vege::Chilli); }
    engine::Sequence ChilliOnBowl_Wait() { return OnBowl_Wait(Vege::Chilli); }
    engine::Sequence GarlicOnBoard_Wait() { return OnBoard_Wait(Vege::Garlic); }
    engine::Sequence GarlicCut_Ok_Wait() { return CutOk_Wait(Vege::Garlic); }
    engine::Sequence GarlicOnBowl_Wait() { return OnBowl_Wait(Vege::Garlic); }
    engine::Sequence HotDogOnBoard_Wait() { return OnBoard_Wait(Vege::HotDog); }
    engine::Sequence HotDogCut_Ok_Wait() { return CutOk_Wait(Vege::HotDog); }
    engine::Sequence HotDogOnBowl_Wait() { return OnBowl_Wait(Vege::HotDog); }
    engine::Sequence MushroomOnBoard_Wait() { return OnBoard_Wait(Vege::Mushroom); }
    engine::Sequence MushroomCut_Ok_Wait() { return CutOk_Wait(Vege::Mushroom); }
    engine::Sequence MushroomOnBowl_Wait() { return OnBowl_Wait(Vege::Mushroom); }

    /// Attaches a vegetable drag handler to `go`.
    void MakeDraggable(engine::GameObject* go);
};

/// The object names the drag handler tells apart, and the tween id of each
/// whole vegetable's idle animation.
const char* VegeName(Vege v);

}  // namespace game
