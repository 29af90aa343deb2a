// The dialog "Итоги выборочного тестирования": the contestant's output and the
// jury solution side by side, the first line where they differ marked in both.
#pragma once

#include <QDialog>
#include <QString>
#include <cstddef>
#include <utility>

class QLabel;
class QTextEdit;

namespace ui {

// The 0-based number of the first line in which a and b differ, -1 when
// they are equal. A line missing from one of them counts as different.
int FirstDifferentLine(const QString& a, const QString& b);

// The two texts the dialog shows. A text cut at cutLimit bytes says so at
// the end of its pane.
struct SideBySideTexts {
    QString contestant;
    QString jury;
    bool contestantCut = false;
    bool juryCut = false;
    size_t cutLimit = 0;
};

class SideBySideDialog : public QDialog {
    Q_OBJECT
  public:
    explicit SideBySideDialog(QWidget* parent = nullptr);

    // The texts the panes show from the next OnActivate.
    void SetTexts(SideBySideTexts texts) { m_texts = std::move(texts); }
    QTextEdit* ContestantPane() const { return m_contestantPane; }
    QTextEdit* JuryPane() const { return m_juryPane; }
    // The line marked in both panes, -1 for none.
    int MarkedLine() const { return m_markedLine; }

    // The run's time and memory, and the checker's comment after a line
    // end: shown in the caption after its title.
    void SetSummary(const QString& summary);
    // The right pane's title ("Правильное решение" unless set).
    void SetJuryTitle(const QString& title);

    // Lays the panes out and puts the texts into them; edits are lost.
    void OnActivate();

  protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QString PaneText(const QString& text, bool cut) const;
    void MarkLine(QTextEdit* pane, int line);

    SideBySideTexts m_texts;
    QTextEdit* m_contestantPane;
    QTextEdit* m_juryPane;
    QLabel* m_juryTitle = nullptr;
    int m_markedLine = -1;
};

}  // namespace ui
