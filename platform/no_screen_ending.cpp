// SPDX-License-Identifier: GPL-3.0-or-later
#include "no_screen_ending.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

struct THeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};

// Qt takes a plain function as its message handler, so the state is global and one TNoScreenEnding
// at a time can use it.
std::string gProgram;
QtMessageHandler gPrevious = nullptr;
std::vector<THeldMessage> gHeld;

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // Qt's own lines of the failed start say the same in English.
        std::fprintf(stderr, "%s: %s\n", gProgram.c_str(), NoScreenText().c_str());
        // _Exit does not flush streams, and returning from a fatal message would let Qt abort.
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    // The category is copied because the context's pointers need not outlive the call; null
    // becomes empty.
    gHeld.push_back({type, QString::fromUtf8(context.category ? context.category : ""), text});
}

}  // namespace

std::string NoScreenText()
{
    return "Es ist kein Bildschirm da, auf dem sich das Fenster öffnen ließe: das Programm "
           "braucht eine grafische Sitzung (DISPLAY oder WAYLAND_DISPLAY).";
}

TNoScreenEnding::TNoScreenEnding(std::string program)
{
    gProgram = std::move(program);
    gHeld.clear();
    // Installed last, so that the first message finds the name set and the list empty.
    gPrevious = qInstallMessageHandler(HoldOrEnd);
}

TNoScreenEnding::~TNoScreenEnding()
{
    // Must come before the loop: otherwise each message passed on would land in HoldOrEnd again.
    qInstallMessageHandler(gPrevious);
    const std::vector<THeldMessage> held = std::exchange(gHeld, {});
    for (const THeldMessage& message : held) {
        const QByteArray category = message.category.toUtf8();
        // Source position was not held, so it is passed as unknown.
        const QMessageLogContext context(nullptr, 0, nullptr, category.isEmpty() ? nullptr : category.constData());
        qt_message_output(message.type, context, message.text);
    }
}
