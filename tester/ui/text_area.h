// The view's text area: plain text in a rich-text control, with the modified
// flag the save prompts depend on, and deaf to the keys of the accelerator
// table, which belong to the frame.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QTextEdit>

namespace ui {

class TextArea : public QTextEdit {
    Q_OBJECT
  public:
    explicit TextArea(QWidget* parent = nullptr);

    // Set by every change of the text; a change of font does not set it.
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    // Applies a font without touching the modified flag.
    void ApplyFont(const QFont& font);
    // The whole text becomes text, shown from its top (once the window's
    // events are next processed, unless ScrollLines comes first).
    void ReplaceText(const QString& text);
    // As ReplaceText with the shown text followed by tail, where the caller
    // knows the shown text to be what it set last (no edit since: Revision()).
    void AppendText(const QString& tail);
    // As AppendText, but the scroll bar learns the text's new size only at
    // the next UpdateSize: a run adds a line a test and shows them a frame at
    // a time.
    void AppendTextSizedLater(const QString& tail);
    // Tells the scroll bar the size of the text as it is laid out now.
    void UpdateSize();
    // Changes with every edit of the text, by the user or the program.
    int Revision() const;
    // Scrolls by whole shown lines (a wrapped line counts each of its
    // lines; positive: down), as far as the text reaches; right after
    // ReplaceText, from the text's top.
    void ScrollLines(int lines);
    // Right after the text grew: it keeps its place instead of going back to
    // its top, until FollowEnd comes.
    void KeepPlace() { m_topPending = false; }
    // Right after the text grew (ReplaceText with more at its end): the text
    // keeps its place instead of going back to its top and, unless the user
    // scrolled up since the last follow, its end comes into view.
    void FollowEnd();

    // The keys that the frame's accelerators take before this area sees them.
    void SetAcceleratorKeys(const QList<QKeySequence>& keys) { m_acceleratorKeys = keys; }
    bool IsAcceleratorKey(const QKeyEvent& event) const;

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Append(const QString& tail, bool sizeNow);
    void AppendQuietly(const QString& tail, bool sizeNow);
    // However the area is scrolled (the wheel, the scroll bar, the keys, a
    // new size), the line at its top shows whole, as in an edit control.
    void KeepWholeLines();
    void OnScrollAction(int action);
    void OnScrollRange(int minimum, int maximum);
    void OnScrollValue(int value);

    QList<QKeySequence> m_acceleratorKeys;
    bool m_modified = false;
    bool m_quiet = false;       // set while the font changes
    bool m_topPending = false;  // the text is to be shown from its top
    bool m_snapping = false;    // set while the area snaps to a whole line
    int m_followedTo = -1;      // where FollowEnd left the scroll bar; -1: not since a new text
};

}  // namespace ui
