// A view for tests: the text area and progress strip are recorded, message
// boxes are answered from a script, and every call is logged. Like the
// window, it owns a driver and its judge that run on it.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/message_box.h"
#include "engine/task_document.h"
#include "judge/judge_view.h"
#include "judge/tester.h"

class FakeView : public judge::JudgeView {
  public:
    explicit FakeView(engine::TaskDocument& doc) : run_(doc, *this) {}

    engine::RunDriver& Driver() { return run_.driver; }
    const engine::RunDriver& Driver() const { return run_.driver; }
    judge::Judge& Judge() { return run_.judge; }

    void SetText(const std::string& text) override {
        text_ = text;
        modified_ = true;
        texts.push_back(text);
    }
    std::string GetText() override { return text_; }
    void RepaintText() override { ++repaints; }
    void ScrollText(int lines) override { scrolls.push_back(lines); }
    void ShowNewestLine() override { ++newestLineShown; }
    bool IsTextModified() override { return modified_; }
    void ClearTextModified() override { modified_ = false; }
    void SetProgressRange(uint16_t low, uint16_t high) override {
        progress.push_back("range " + std::to_string(low) + " " + std::to_string(high));
    }
    void SetProgressStep(int step) override { progress.push_back("step " + std::to_string(step)); }
    void SetProgressPos(int pos) override { progress.push_back("pos " + std::to_string(pos)); }
    void StepProgress() override { progress.push_back("stepit"); }
    engine::BoxAnswer MessageBox(engine::Prompt prompt, const std::string& text,
                                 engine::BoxKind type) override {
        messages.push_back(text);
        prompts.push_back(prompt);
        if (type.buttons != engine::BoxButtons::YesNo) return engine::BoxAnswer::Ok;
        std::deque<engine::BoxAnswer>& queued = answers[prompt];
        if (queued.empty()) return engine::BoxAnswer::No;
        engine::BoxAnswer answer = queued.front();
        queued.pop_front();
        return answer;
    }
    void OnWriteProtocol() override { ++protocolWrites; }

    std::string text_;
    bool modified_ = false;
    std::vector<std::string> texts;
    int repaints = 0;
    std::vector<int> scrolls;
    int newestLineShown = 0;
    std::vector<std::string> progress;
    std::vector<std::string> messages;
    std::vector<engine::Prompt> prompts;  // what each message was about
    // Answers to Yes/No boxes, per prompt in order; No when none is left.
    std::map<engine::Prompt, std::deque<engine::BoxAnswer>> answers;
    int protocolWrites = 0;

  private:
    judge::Tester run_;
};
