-- Cash and bank accounts with their monthly balances, receipt vouchers (BKM,
-- with the account lines of other receipts in BKMDetail) and payment vouchers
-- (BKK, one row per cost or account line).

CREATE TABLE Bank (
    RekID VARCHAR(10) NOT NULL PRIMARY KEY,
    NamaBank VARCHAR(100),
    NoRek VARCHAR(50),
    JenisRek VARCHAR(20),
    NamaPemilik VARCHAR(100),
    SaldoAwal DOUBLE PRECISION NOT NULL DEFAULT 0,
    SaldoAkhir DOUBLE PRECISION NOT NULL DEFAULT 0,
    Keterangan VARCHAR(255),
    DefaultKas BOOLEAN NOT NULL DEFAULT FALSE,
    Prepaid BOOLEAN NOT NULL DEFAULT FALSE,
    KodeAcc VARCHAR(10),
    KodePerusahaan VARCHAR(10),
    KodeCabang VARCHAR(10)
);

-- Balance of a cash or bank account per calendar month (Bulan 1-12).
CREATE TABLE BankSaldo (
    Bulan INTEGER NOT NULL,
    Tahun INTEGER NOT NULL,
    RekID VARCHAR(10) NOT NULL,
    SaldoAwal DOUBLE PRECISION NOT NULL DEFAULT 0,
    SaldoAkhir DOUBLE PRECISION NOT NULL DEFAULT 0,
    PRIMARY KEY (Bulan, Tahun, RekID)
);

-- Receipt vouchers: money into a cash or bank account. Status tells which
-- screen wrote the voucher; receipts of the invoice and order dialogs write
-- none and get "", which the receipt journal takes like "0".
CREATE TABLE BKM (
    TglBKM DATE,
    NoBKM VARCHAR(30) NOT NULL PRIMARY KEY,
    CaraBayar VARCHAR(20),
    Keterangan VARCHAR(255),
    Penerima VARCHAR(100),
    Penyetor VARCHAR(100),
    RekID VARCHAR(10),
    NamaBank VARCHAR(100),
    Debitur VARCHAR(100),
    NoCek VARCHAR(50),
    Jumlah DOUBLE PRECISION NOT NULL DEFAULT 0,
    Terbilang VARCHAR(500),
    TglSetor DATE,
    TglJtp DATE,
    TglClear DATE,
    Setor BOOLEAN NOT NULL DEFAULT FALSE,
    Clear BOOLEAN NOT NULL DEFAULT FALSE,
    DiJurnal BOOLEAN NOT NULL DEFAULT FALSE,
    Status VARCHAR(2) DEFAULT '',
    NoSetor VARCHAR(30),
    KodePerusahaan VARCHAR(10),
    KodeCabang VARCHAR(10),
    JurnalID VARCHAR(30)
);
CREATE INDEX ix_BKM_TglBKM ON BKM (TglBKM);
CREATE INDEX ix_BKM_RekID ON BKM (RekID);
-- The receipt a payment made (a transfer's deposit, an advance's receipt, a
-- settlement's overplus), looked up by the payment and its status: with the
-- status in this index the embedded engine never takes ix_BKM_StatusDate for
-- that look-up, which reads every receipt of the status.
CREATE INDEX ix_BKM_NoSetor ON BKM (NoSetor, Status);
CREATE INDEX ix_BKM_JurnalID ON BKM (JurnalID);
-- The other receipts' search, read a page at a time by date and number. Of
-- their status only: the customer payment window's search (receipts of the
-- statuses '0' and '10' with their invoices) reads its first page through
-- ix_InvoiceBayar_KodeCus in its own order, and the embedded engine, which
-- has no statistics, would otherwise take this index for the statuses and
-- sort every payment before the first page.
CREATE INDEX ix_BKM_StatusDate ON BKM (Status, TglBKM, NoBKM) WHERE Status = '10';
CREATE INDEX ix_BKM_NumberSuffix ON BKM (SUBSTR(NoBKM, 11));

-- Account lines of an other receipt.
CREATE TABLE BKMDetail (
    ID @ROWID@,
    NoBKM VARCHAR(30) NOT NULL,
    KodeAcc VARCHAR(10),
    NamaAcc VARCHAR(100),
    Jumlah DOUBLE PRECISION DEFAULT 0,
    KodeRek VARCHAR(20),
    KodeCus VARCHAR(20),
    Saldo DOUBLE PRECISION DEFAULT 0,
    DiJurnal BOOLEAN NOT NULL DEFAULT FALSE,
    JurnalID VARCHAR(30)
);
CREATE INDEX ix_BKMDetail_NoBKM ON BKMDetail (NoBKM);

-- Payment vouchers: one row per line, all lines of a voucher share NoBKK and
-- repeat the voucher total in Jumlah. Lines are read in the order written.
CREATE TABLE BKK (
    ID @ROWID@,
    TglBKK DATE,
    NoBKK VARCHAR(30) NOT NULL,
    CaraBayar VARCHAR(20),
    Keterangan VARCHAR(255),
    Penerima VARCHAR(100),
    RekID VARCHAR(10),
    NoCek VARCHAR(50),
    NamaBankCek VARCHAR(100),
    AtasNama VARCHAR(100),
    Jumlah DOUBLE PRECISION NOT NULL DEFAULT 0,
    KodeBiaya VARCHAR(20),
    KodeJenisBiaya VARCHAR(10),
    JumlahBiaya DOUBLE PRECISION NOT NULL DEFAULT 0,
    Terbilang VARCHAR(500),
    TglJtp DATE,
    DiJurnal BOOLEAN NOT NULL DEFAULT FALSE,
    Status VARCHAR(2) DEFAULT '',
    Accepted BOOLEAN NOT NULL DEFAULT FALSE,
    NoAccepted VARCHAR(30),
    KodeCabang VARCHAR(10),
    KodePerusahaan VARCHAR(10),
    KodePenerima VARCHAR(20),
    NoTarik VARCHAR(30),
    JurnalID VARCHAR(30)
);
CREATE INDEX ix_BKK_NoBKK ON BKK (NoBKK);
CREATE INDEX ix_BKK_TglBKK ON BKK (TglBKK);
CREATE INDEX ix_BKK_RekID ON BKK (RekID);
CREATE INDEX ix_BKK_KodeBiaya ON BKK (KodeBiaya);
CREATE INDEX ix_BKK_NoAccepted ON BKK (NoAccepted);
CREATE INDEX ix_BKK_NoTarik ON BKK (NoTarik);
CREATE INDEX ix_BKK_NumberSuffix ON BKK (SUBSTR(NoBKK, 11));
-- The searches of one kind of voucher, read a page at a time: by number (cost
-- payments, transfers), by date and number (other payments).
CREATE INDEX ix_BKK_StatusNo ON BKK (Status, NoBKK, KodeBiaya, ID);
CREATE INDEX ix_BKK_StatusDate ON BKK (Status, TglBKK, NoBKK, ID);
-- The cost advance window's search of advances and settlements together in
-- number order: PostgreSQL reads it in this order and stops at the page's
-- last row (an index on the status first gives one order per status only).
-- The embedded engine, without statistics, sorts the statuses' rows instead.
CREATE INDEX ix_BKK_Advance ON BKK (NoBKK, KodeBiaya, ID) WHERE Status IN ('11', '12', '13');
