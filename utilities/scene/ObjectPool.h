#pragma once
// ObjectPool: copies of an object template made ahead of time and handed out for reuse, kept
// inactive under a holder object while unused. An object is free while its scene object is
// inactive; whoever takes one activates it and gives it back with ReturnPooledObject.
//
// Pooled objects are held through handles: a copy destroyed by someone else simply drops out of
// every count and search instead of dangling.
#include <any>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/SendMessage.h"
#include "engine/core/World.h"

namespace Tavrin::Utilities::Scripts {

template <std::derived_from<engine::Component> T>
class ObjectPool : public engine::Component {
public:
    // Creates the holder object `name` in the world and fills it with `amount` copies.
    ObjectPool(engine::World& world, std::string name, engine::ObjectTemplate objectToPool,
               int amount, bool canGrow, int growthAmount);

    bool canGrow;
    int growthAmount;

    // The first free object in pool order, else one from a growth; null when the pool may not
    // grow. The object is not activated here.
    engine::Ref<T> GetPooledObject();
    // Adds growthAmount copies and hands out the last new one; null when the pool may not grow or
    // the growth gave no usable copy.
    engine::Ref<T> GrowPool();
    // Up to `number` distinct free objects in pool order, growing as allowed when there are too
    // few; none are activated.
    std::vector<engine::Ref<T>> GetExactNumberOfPooledObjects(int number);

    void ReturnPooledObject(T& obj);
    void ReturnAllPooledObjects();
    // Sends the named message (with param as its one argument when given) to every pooled object,
    // in use or not; objects without a receiver for it are passed over silently.
    void AffectAllPooledObjects(std::string_view function);
    template <class P>
    void AffectAllPooledObjects(std::string_view function, P&& param);

    // How many copies the pool has made.
    int GetCurrentPoolCount() const { return amount; }
    int GetCurrentActiveCount() const;
    std::vector<engine::Ref<T>> GetAllActiveObjects() const;
    const engine::Ref<engine::SceneObject>& Holder() const { return _holder; }

private:
    // Makes n inactive copies under the holder; the index in _pool of the first one kept.
    std::size_t AddObjects(int n);
    static bool IsFree(const engine::Ref<T>& pooled) {
        return pooled && !pooled->IsDestroyed() && !pooled->gameObject().activeInHierarchy();
    }
    engine::Transform* HolderTransform() const { return _holder ? &_holder->transform() : nullptr; }

    engine::World* _world;
    std::vector<engine::Ref<T>> _pool;
    int amount;
    engine::Ref<engine::SceneObject> _holder;
    engine::ObjectTemplate objectToPool;
};

template <std::derived_from<engine::Component> T>
ObjectPool<T>::ObjectPool(engine::World& world, std::string name,
                          engine::ObjectTemplate objectToPool, int amount, bool canGrow,
                          int growthAmount)
    : canGrow(canGrow),
      growthAmount(growthAmount),
      _world(&world),
      amount(amount),
      _holder(world.CreateObject(std::move(name))),
      objectToPool(std::move(objectToPool)) {
    AddObjects(amount);
}

template <std::derived_from<engine::Component> T>
std::size_t ObjectPool<T>::AddObjects(int n) {
    const std::size_t first = _pool.size();
    for (int i = 0; i < n; ++i) {
        engine::SceneObject& copy = _world->Instantiate(
            objectToPool, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), HolderTransform());
        copy.SetActive(false);
        if (T* component = copy.GetComponent<T>()) {
            _pool.emplace_back(component);
        } else {
            engine::Log::Error("Object does not contain component");
        }
    }
    return first;
}

template <std::derived_from<engine::Component> T>
engine::Ref<T> ObjectPool<T>::GetPooledObject() {
    for (const engine::Ref<T>& pooled : _pool) {
        if (IsFree(pooled)) return pooled;
    }
    return GrowPool();
}

template <std::derived_from<engine::Component> T>
engine::Ref<T> ObjectPool<T>::GrowPool() {
    if (!canGrow) return nullptr;
    const std::size_t first = AddObjects(growthAmount);
    amount += growthAmount;
    // Only a copy this growth made is certainly free; an older one may be in use.
    if (_pool.size() == first) return nullptr;
    return _pool.back();
}

template <std::derived_from<engine::Component> T>
std::vector<engine::Ref<T>> ObjectPool<T>::GetExactNumberOfPooledObjects(int number) {
    std::vector<engine::Ref<T>> out;
    if (number <= 0) return out;
    const auto wanted = static_cast<std::size_t>(number);
    for (const engine::Ref<T>& pooled : _pool) {
        if (out.size() == wanted) return out;
        if (IsFree(pooled)) out.push_back(pooled);
    }
    while (out.size() < wanted && canGrow && growthAmount > 0) {
        const std::size_t first = _pool.size();
        GrowPool();
        if (_pool.size() == first) break;  // the template lacks the component: growing gains none
        for (std::size_t i = first; i < _pool.size() && out.size() < wanted; ++i)
            out.push_back(_pool[i]);
    }
    return out;
}

template <std::derived_from<engine::Component> T>
void ObjectPool<T>::ReturnPooledObject(T& obj) {
    engine::SceneObject& object = obj.gameObject();
    object.SetActive(false);
    object.transform().SetParent(HolderTransform());
    object.transform().SetPosition(glm::vec3(0.0f));
}

template <std::derived_from<engine::Component> T>
void ObjectPool<T>::ReturnAllPooledObjects() {
    for (const engine::Ref<T>& pooled : _pool) {
        if (T* obj = pooled.get()) ReturnPooledObject(*obj);
    }
}

template <std::derived_from<engine::Component> T>
void ObjectPool<T>::AffectAllPooledObjects(std::string_view function) {
    for (const engine::Ref<T>& pooled : _pool) {
        if (T* obj = pooled.get()) engine::SendMessage(obj->gameObject(), function);
    }
}

template <std::derived_from<engine::Component> T>
template <class P>
void ObjectPool<T>::AffectAllPooledObjects(std::string_view function, P&& param) {
    // A text given as a literal arrives as the std::string a receiver's method takes.
    using Value = std::conditional_t<std::is_convertible_v<std::decay_t<P>, std::string_view> &&
                                         !std::is_same_v<std::decay_t<P>, std::string>,
                                     std::string, std::decay_t<P>>;
    const std::any argument(Value(std::forward<P>(param)));
    for (const engine::Ref<T>& pooled : _pool) {
        if (T* obj = pooled.get()) engine::SendMessage(obj->gameObject(), function, argument);
    }
}

template <std::derived_from<engine::Component> T>
int ObjectPool<T>::GetCurrentActiveCount() const {
    int count = 0;
    for (const engine::Ref<T>& pooled : _pool)
        count += pooled && pooled->gameObject().activeInHierarchy();
    return count;
}

template <std::derived_from<engine::Component> T>
std::vector<engine::Ref<T>> ObjectPool<T>::GetAllActiveObjects() const {
    std::vector<engine::Ref<T>> out;
    for (const engine::Ref<T>& pooled : _pool) {
        if (pooled && pooled->gameObject().activeInHierarchy()) out.push_back(pooled);
    }
    return out;
}

}  // namespace Tavrin::Utilities::Scripts
