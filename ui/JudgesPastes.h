#pragma once

#include <QString>

namespace korv {

// A box whose own rule judges what comes into it (a figure box, a date box): a screen reader's
// edit is put in through it, as a paste of that text would be.
class JudgesPastes {
public:
    // Puts `text` over the characters from `start` to `end` as a paste does, judged by the box's
    // rule and told when refused; an empty text deletes them as the Delete key does. False when
    // refused, the box then left as it was.
    virtual bool PasteOver(int start, int end, const QString& text) = 0;

protected:
    ~JudgesPastes() = default;
};

} // namespace korv
