#pragma once

#include "messages.h"

#include "calcutils/loaninput.h"

#include <QLineEdit>
#include <QString>

#include <array>
#include <cstddef>
#include <string>

// The loan tools' input steps work on box texts (calcutils/loaninput.h);
// these carry the texts between the boxes and the step.

// The texts of boxes, in order.
template<std::size_t N>
std::array<std::string, N> textsOf(const std::array<QLineEdit *, N> &boxes)
{
    std::array<std::string, N> texts;
    for (std::size_t at = 0; at < N; ++at)
        texts[at] = boxes[at]->text().toStdString();
    return texts;
}

// Puts texts back into the boxes, touching only those that changed.
template<std::size_t N>
void showTexts(const std::array<QLineEdit *, N> &boxes, const std::array<std::string, N> &texts)
{
    for (std::size_t at = 0; at < N; ++at) {
        const QString text = QString::fromStdString(texts[at]);
        if (boxes[at]->text() != text)
            boxes[at]->setText(text);
    }
}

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
