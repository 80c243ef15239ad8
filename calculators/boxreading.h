#pragma once

#include "ui/inputstep.h"
#include "ui/messages.h"

#include "calcutils/loaninput.h"

#include <QLineEdit>
#include <QString>

#include <array>
#include <cstddef>
#include <string>

// The reading half of a calculator's input step: read runs on the boxes'
// texts, which it may refill, and the boxes then show them. When read throws
// Refused, the user is told that a box is no number and the focus goes to
// the first box. True when read went through.
template<typename Refused, std::size_t N, typename Read>
bool readBoxTexts(const std::array<QLineEdit *, N> &boxes, Messages &messages, Read read)
{
    std::array<std::string, N> texts = textsOf(boxes);
    bool readAll = true;
    try {
        read(texts);
    } catch (const Refused &) {
        readAll = false;
    }
    showTexts(boxes, texts);
    if (!readAll) {
        messages.showMessage(QString::fromLatin1(kNotANumber));
        boxes.front()->setFocus();
    }
    return readAll;
}
