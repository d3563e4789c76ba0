// CodeNameScreen: the master screen of a CodeNameStore (departments F07, cost
// categories F09, customer categories F04, product categories F02): a code
// box, a name box whose Enter asks before saving, the whole table in the grid
// under them. It shows, saves, renames, refuses and deletes through the store
// and tells the outcome; a screen gives its store, its MasterSettings and a
// Form (object names, box widths, the name's limit and case) and its captions.
//   fDept::fDept(const ScreenContext &c, QWidget *parent)
//       : CodeNameScreen(c, std::make_unique<DepartementStore>(*c.db), {...}, parent) {}
#pragma once

#include "core/MasterScreen.h"
#include "masterdata/CodeNameStore.h"
#include "report/ReportRequest.h"

#include <memory>

class QLabel;

namespace lumerak {

class CodeNameScreen : public MasterScreen {
    Q_OBJECT
public:
    QLineEdit *txtKode() const { return m_kode; }
    QLineEdit *txtNama() const { return m_nama; }
    ReportRequest printRequest() const;

    // The settings of the screens that key records one after another under
    // proposed codes: Enter in the name or leaving it asks, OK goes on with
    // the next code.
    static MasterSettings keyedInSeries();
    // The settings of the screens whose codes the user chooses (codeWidth
    // characters): Enter in the name asks, the screen stays ready for the next.
    static MasterSettings keyedByChoice(int codeWidth);

protected:
    struct Form {
        QString objectName;
        MasterSettings settings;
        const char *codeLabel;      // the labels' object names
        const char *nameLabel;
        int codeBoxWidth;
        // The name box takes what this column holds, 50 characters at most
        // (no table: 50 characters).
        QString nameTable;
        QString nameColumn;
        bool namesInCapitals = false; // typed letters of the name become capitals
    };

    CodeNameScreen(const ScreenContext &context, std::unique_ptr<CodeNameStore> store, const Form &form,
                   QWidget *parent);

    // The captions of the boxes and of the grid's columns (the code's column
    // as the code's label unless given).
    void setCaptions(const QString &code, const QString &name, const QString &gridCode = QString());
    QLabel *lblKode() const { return m_lblKode; }
    // What Save tells of an empty code (default: PesanIsikan + the code's caption).
    virtual QString missingCodeText() const;

    bool CetakData() override;
    bool codeExists(const QString &code) override;
    bool validate() override;
    bool RekamData() override;
    bool RekamData2() override;
    bool HapusData() override;
    bool deleteRefused() override;
    void LoadGrid() override;
    QString NomorKode() override;
    void CetakLaporan() override;

private:
    bool tell(SetupSave r);
    QString notFound() const;

    std::unique_ptr<CodeNameStore> m_store;
    QLineEdit *m_kode, *m_nama;
    QLabel *m_lblKode, *m_lblNama;
};

} // namespace lumerak
