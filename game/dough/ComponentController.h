#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/DesignerEvent.h"
#include "game/dough/ComponentItem.h"

namespace game {

/// The ingredient queue of a dough or sauce panel: puts the panel's items in
/// a random order when the panel first shows (the last item, and for a sauce
/// panel the first one too, keep their places) and shows one item at a time.
class ComponentController : public engine::Cloneable<ComponentController, engine::Behaviour> {
public:
    std::vector<engine::Ref<ComponentItem>> components;
    engine::Ref<ComponentItem> current;
    /// True: the first and the last items keep their places; false: only the last.
    bool isSauceScene = false;
    int itemIndex = 0;
    /// Invoked once, when the next item is asked for after the last one has
    /// been shown: the step whose last item ends with SetNextItem() (the
    /// sauce's salt) binds its end here.
    engine::DesignerEvent onQueueEnd;

    /// Shows the next item. After the last one it does nothing but invoke
    /// `onQueueEnd` the first time: the queue never wraps round to an item
    /// the child has already used.
    void SetNextItem();

    void Start() override;

    /// Durstenfeld's Fisher-Yates shuffle, one draw per swap.
    template <class T>
    static void Shuffle(std::vector<T>& list, engine::Random& random) {
        for (int n = static_cast<int>(list.size()); n > 1;) {
            int k = random.Range(0, n);
            --n;
            std::swap(list[k], list[n]);
        }
    }

    /// Shuffles `list` and puts `specificElement` last; a list without that
    /// element is left as it is, with a warning.
    template <class T>
    static void ShuffleWithSpecificElementAtEnd(std::vector<T>& list, const T& specificElement, engine::Random& random,
                                                engine::Log& log) {
        const T element = specificElement;  // it may be an element of `list`
        if (!RemoveFirst(list, element)) {
            log.Write("The specific element does not exist in the list.");
            return;
        }
        Shuffle(list, random);
        list.push_back(element);
    }

    /// Shuffles `list` with `specificElementAtStart` first and
    /// `specificElementAtEnd` last. Only the ones found are pinned; a warning
    /// only when neither is there (and then the list stays as it is).
    template <class T>
    static void ShuffleWithSpecificElements(std::vector<T>& list, const T& specificElementAtStart,
                                            const T& specificElementAtEnd, engine::Random& random, engine::Log& log) {
        const T start = specificElementAtStart;  // they may be elements of `list`
        const T end = specificElementAtEnd;
        bool foundStart = RemoveFirst(list, start);
        bool foundEnd = RemoveFirst(list, end);
        if (!foundStart && !foundEnd) {
            log.Write("One or both of the specific elements do not exist in the list.");
            return;
        }
        Shuffle(list, random);
        if (foundStart) list.insert(list.begin(), start);
        if (foundEnd) list.push_back(end);
    }

private:
    bool ended_ = false;

    template <class T>
    static bool RemoveFirst(std::vector<T>& list, const T& element) {
        auto it = std::find(list.begin(), list.end(), element);
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    }
};

}  // namespace game
