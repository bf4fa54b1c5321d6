// Objects whose property changes are announced (and counted), arrays of
// them, and a collection view that keeps one item view per array element.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "View.h"

namespace ui
{

class ObservableObject
{
public:
    using Observer = std::function<void(ObservableObject&, const std::string& key)>;

    // Empty for a key never set.
    std::string valueForKey(const std::string& key) const;
    // Stores the value and announces the change to every observer, in the
    // order they were added, even when the value is the same.
    void setValueForKey(const std::string& key, const std::string& value);
    // How many times a key was set.
    int changeCount(const std::string& key) const;
    // Returns a number for removeObserver.
    int addObserver(Observer observer);
    void removeObserver(int token);

private:
    std::map<std::string, std::string> m_values;
    std::map<std::string, int> m_changes;
    std::map<int, Observer> m_observers;
    int m_nextToken = 1;
};

class ObservableArray
{
public:
    using Observer = std::function<void(ObservableArray&)>;

    const std::vector<std::shared_ptr<ObservableObject>>& objects() const { return m_objects; }
    size_t count() const { return m_objects.size(); }
    void addObject(std::shared_ptr<ObservableObject> object);
    // False for an index out of range.
    bool removeObjectAtIndex(size_t index);
    void setObjects(std::vector<std::shared_ptr<ObservableObject>> objects);
    void addObserver(Observer observer) { m_observers.push_back(std::move(observer)); }

private:
    void Announce();

    std::vector<std::shared_ptr<ObservableObject>> m_objects;
    std::vector<Observer> m_observers;
};

class CollectionView : public View
{
public:
    using ItemFactory = std::function<std::shared_ptr<View>(ObservableObject&)>;

    explicit CollectionView(Rect frame = {});

    // Builds one item view per element, stacked from the top, and rebuilds
    // them whenever the array changes.
    void setContent(std::shared_ptr<ObservableArray> content, ItemFactory factory);
    const std::shared_ptr<ObservableArray>& content() const { return m_content; }
    int rebuildCount() const { return m_rebuilds; }

private:
    void Rebuild();

    std::shared_ptr<ObservableArray> m_content;
    ItemFactory m_factory;
    int m_rebuilds = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace ui
