// SPDX-License-Identifier: GPL-2.0-or-later
#include "page_session.h"

#include "web_page.h"

namespace ringcore {

// Collects screen text and the caption until tellPage hands them over, so that many changes
// between two calls reach the page together. Number entry and running by itself are passed on at
// once.
void PageSession::characterDrawn(std::int16_t row, std::int16_t column, unsigned char code) {
    text_.draw(row, column, code);
}

void PageSession::textScrolled(std::int16_t lastRow) {
    text_.scroll(lastRow);
}

void PageSession::numberEntry(bool reading) {
    page::numberEntry(reading);
}

void PageSession::runningByItself(bool running) {
    page::runningByItself(running);
}

void PageSession::captionChanged(std::string_view caption) {
    // Compared with the latest caption, not the last one sent: A, B, A between two calls sends A
    // again.
    if (caption != caption_) {
        caption_ = caption;
        captionChanged_ = true;
    }
}

void PageSession::modeChanged(const ModeGeometry& geometry) {
    text_.reset(geometry.rows, geometry.columns);
}

void PageSession::tellPage() {
    const std::string written = text_.takeWritten();
    if (!written.empty()) {
        page::screenTextWritten(written);
    }
    if (captionChanged_) {
        page::pictureCaption(caption_);
        captionChanged_ = false;
    }
}

}  // namespace ringcore
