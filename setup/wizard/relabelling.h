#pragma once
// The texts of a window that follow the language: each is shown as it is kept, and all of them again
// whenever the language changes.

#include <functional>
#include <utility>
#include <vector>

// A text in both the languages a window speaks.
struct BilingualText {
    const char* japanese;
    const char* english;
};

class Relabelling {
  public:
    void Keep(std::function<void()> show_text) {
        show_text();
        shown_.push_back(std::move(show_text));
    }

    void ShowAll() const {
        for (const std::function<void()>& show_text : shown_) show_text();
    }

  private:
    std::vector<std::function<void()>> shown_;
};
