#pragma once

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
