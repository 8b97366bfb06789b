#pragma once
// Small helpers shared across the game.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Math.h"

class Vector3Extension {
public:
    static engine::Vector3 Abs(const engine::Vector3& v);
    static float Sum(const engine::Vector3& v);                       // x + y + z
    static engine::Vector3 SimpleMult(const engine::Vector3& a, const engine::Vector3& b);  // component by component
    // `point` turned about `pivot` by `rotation`.
    static engine::Vector3 RotateAroundPoint(const engine::Vector3& point, const engine::Vector3& pivot,
                                             const engine::Quaternion& rotation);
};

class TransformExtension {
public:
    // The direct children, in order.
    static std::vector<engine::Transform*> GetChilds(const engine::Transform* transform);
};

class TimeHelper {
public:
    // Whole minutes and seconds as "mm:ss" (more minute digits past 99 minutes); negative and
    // non-finite values read as zero.
    static std::string GetTimeFromSec(float seconds);
};

// A map of maps whose inner map is created on first use.
template <class K1, class K2, class V>
class MultiKeyDictionary {
public:
    std::map<K2, V>& operator[](const K1& k) { return data_[k]; }
    V& operator()(const K1& a, const K2& b) { return data_[a][b]; }
    void Add(const K1& a, const K2& b, V value) { data_[a][b] = std::move(value); }
    bool ContainsKey(const K1& a) const { return data_.count(a) > 0; }
    bool ContainsKey(const K1& a, const K2& b) const {
        auto it = data_.find(a);
        return it != data_.end() && it->second.count(b) > 0;
    }
    bool Remove(const K1& a, const K2& b) {
        auto it = data_.find(a);
        return it != data_.end() && it->second.erase(b) > 0;
    }
    const V* TryGetValue(const K1& a, const K2& b) const {
        auto it = data_.find(a);
        if (it == data_.end()) return nullptr;
        auto jt = it->second.find(b);
        return jt == it->second.end() ? nullptr : &jt->second;
    }
    size_t Count() const { return data_.size(); }
    void Clear() { data_.clear(); }

private:
    std::map<K1, std::map<K2, V>> data_;
};

class GlobalVars {
public:
    // Added to the id of every item bunch made from a loot list.
    static inline int BUNCH_ID_ADD = 1000;
};
