// The parameters dialog's toolkit-free half for tests: its message boxes are
// answered OK and kept, with what each asked.
#pragma once

#include <string>
#include <vector>

#include "engine/message_box.h"
#include "engine/params_engine.h"

class RecordingParams : public engine::ParamsEngine {
  public:
    std::vector<std::string> messages;
    std::vector<engine::Prompt> prompts;

  protected:
    engine::BoxAnswer MessageBox(engine::Prompt prompt, const std::string& text,
                                 engine::BoxKind) override {
        messages.push_back(text);
        prompts.push_back(prompt);
        return engine::BoxAnswer::Ok;
    }
};
