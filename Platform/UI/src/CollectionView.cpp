/*
 * Carries data changes to the screen: objects and arrays call their observers after a change, and
 * the collection view answers an array change by building its item views anew. The view listens to
 * the array, not to the properties of its elements, so setting a value on an element causes no
 * rebuild by itself. Observers run synchronously, inside the call that made the change.
 */
#include "CollectionView.h"

namespace ui
{

std::string ObservableObject::valueForKey(const std::string& key) const
{
    auto found = m_values.find(key);
    return found == m_values.end() ? std::string() : found->second;
}

void ObservableObject::setValueForKey(const std::string& key, const std::string& value)
{
    // Value and count are updated before the announcement, so observers read the new state.
    m_values[key] = value;
    ++m_changes[key];
    // Copied: an observer may remove itself.
    const std::map<int, Observer> observers = m_observers;
    for (const auto& entry : observers)
        entry.second(*this, key);
}

int ObservableObject::changeCount(const std::string& key) const
{
    auto found = m_changes.find(key);
    return found == m_changes.end() ? 0 : found->second;
}

int ObservableObject::addObserver(Observer observer)
{
    // Tokens rise and are not reused, so the map's key order is the order of adding.
    const int token = m_nextToken++;
    m_observers.emplace(token, std::move(observer));
    return token;
}

void ObservableObject::removeObserver(int token)
{
    m_observers.erase(token);
}

void ObservableArray::addObject(std::shared_ptr<ObservableObject> object)
{
    m_objects.push_back(std::move(object));
    Announce();
}

bool ObservableArray::removeObjectAtIndex(size_t index)
{
    if (index >= m_objects.size())
        return false;
    m_objects.erase(m_objects.begin() + static_cast<std::ptrdiff_t>(index));
    Announce();
    return true;
}

void ObservableArray::setObjects(std::vector<std::shared_ptr<ObservableObject>> objects)
{
    // The whole replacement is announced once, not per element.
    m_objects = std::move(objects);
    Announce();
}

void ObservableArray::Announce()
{
    // Copied so that an observer may add another during the round; the new one is first called at
    // the next change.
    const std::vector<Observer> observers = m_observers;
    for (const Observer& o : observers)
        o(*this);
}

CollectionView::CollectionView(Rect frame) : View(ViewKind::CollectionView, "CollectionView", frame) {}

void CollectionView::setContent(std::shared_ptr<ObservableArray> content, ItemFactory factory)
{
    m_content = std::move(content);
    m_factory = std::move(factory);
    if (m_content)
    {
        // Expires together with the view, which turns the callback left in the array into a no-op.
        std::weak_ptr<bool> alive = m_alive;
        m_content->addObserver([this, alive](ObservableArray&) {
            // The array may outlive the view.
            if (alive.lock())
                Rebuild();
        });
    }
    Rebuild();
}

void CollectionView::Rebuild()
{
    ++m_rebuilds;
    // Relies on removeFromSuperview shortening the list; otherwise the loop would not end.
    while (!subviews().empty())
        subviews().back()->removeFromSuperview();
    if (!m_content || !m_factory)
        return;
    double top = frame().height;
    for (const auto& object : m_content->objects())
    {
        std::shared_ptr<View> item = m_factory(*object);
        if (!item)
            continue;
        // Origins count up from the bottom edge: in a frame 100 high, items of 30 and 20 land at
        // 70 and 50. A null item takes no space.
        top -= item->frame().height;
        item->setFrameOrigin({0, top});
        addSubview(item);
    }
}

}  // namespace ui
