// The plug-in's handle on one media record: the fields the temporary media
// dialog edits, read from and written to the record's JSON text. Texts are
// UTF-8 here and at most 40 characters in the record. Main thread only.
#pragma once

#include <memory>
#include <string>

class TLQ550_CMedia;

class MediaWrappper
{
public:
    // A zero-filled record.
    MediaWrappper();
    // A zero-filled record read from json; text that does not parse leaves
    // every field 0 or empty.
    explicit MediaWrappper(const std::string& json);
    ~MediaWrappper();
    MediaWrappper(const MediaWrappper&) = delete;
    MediaWrappper& operator=(const MediaWrappper&) = delete;

    // The record's JSON text.
    std::string serializedString() const;

    std::string name() const;
    std::string type() const;
    std::string colorName() const;
    // Longer texts are cut to their first 40 characters.
    void setName(const std::string& text);
    void setType(const std::string& text);
    void setColorName(const std::string& text);

    // Tenths of a millimetre.
    int width() const;
    void setWidth(int value);
    int length() const;
    void setLength(int value);
    int weight() const;
    void setWeight(int value);
    int punchCount() const;
    void setPunchCount(int value);
    int cycleLength() const;
    void setCycleLength(int value);
    bool isTab() const;
    void setIsTab(bool on);
    bool isInsert() const;
    void setIsInsert(bool on);

private:
    std::unique_ptr<TLQ550_CMedia> m_media;
};
