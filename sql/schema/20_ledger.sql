-- The general ledger: chart of accounts, journal lines, the log of deleted
-- journal lines, the balance of every account per period with its budget,
-- the cost items copied into a period, and the opening cash and bank entries.

-- Chart of accounts. A code is four characters; its first is the class.
CREATE TABLE AccountTab (
    KodeAcc VARCHAR(10) NOT NULL PRIMARY KEY,
    NamaAcc VARCHAR(100),
    DK VARCHAR(1),
    Detail BOOLEAN NOT NULL DEFAULT FALSE,
    KelompokAcc VARCHAR(1),
    GolonganAcc VARCHAR(2),
    SubGolAcc VARCHAR(3),
    Level INTEGER DEFAULT 0,
    Tipe VARCHAR(30),
    Saldo INTEGER DEFAULT 0
);

-- Journal lines. A journal is the lines sharing a JurnalID; they have no line
-- number and are read in the order written, hence the row id.
CREATE TABLE Jurnal (
    ID @ROWID@,
    JurnalID VARCHAR(30) NOT NULL,
    TglJurnal DATE,
    NoRef VARCHAR(30),
    NoBukti VARCHAR(30),
    TipeNoBukti VARCHAR(30),
    KodeAcc VARCHAR(10),
    NamaAcc VARCHAR(100),
    Jumlah DOUBLE PRECISION NOT NULL DEFAULT 0,
    DK VARCHAR(1),
    Posting BOOLEAN NOT NULL DEFAULT FALSE,
    NoUser VARCHAR(10),
    Bulan VARCHAR(2),
    Tahun VARCHAR(4),
    Periode VARCHAR(6),
    Memo VARCHAR(255),
    accKasBank VARCHAR(10)
);
CREATE INDEX ix_Jurnal_JurnalID ON Jurnal (JurnalID);
CREATE INDEX ix_Jurnal_TglJurnal ON Jurnal (TglJurnal);
CREATE INDEX ix_Jurnal_NoRef ON Jurnal (NoRef);
CREATE INDEX ix_Jurnal_Periode_KodeAcc ON Jurnal (Periode, KodeAcc);
-- The journal numbering reads a user's highest id: the index holds each
-- number suffix's ids in order, so the draw reads from the top down.
CREATE INDEX ix_Jurnal_NumberSuffix ON Jurnal (SUBSTR(JurnalID, 11), JurnalID);

-- Deleted journal lines, one row per line, written before the lines go.
CREATE TABLE Koreksi (
    ID @ROWID@,
    tglHapus DATE,
    JurnalId VARCHAR(30),
    tglJurnal DATE,
    NoRef VARCHAR(30),
    noBukti VARCHAR(30),
    TipeNoBukti VARCHAR(30),
    Memo VARCHAR(255),
    KodeAcc VARCHAR(10),
    NamaAcc VARCHAR(100),
    Jumlah DOUBLE PRECISION DEFAULT 0,
    DK VARCHAR(1),
    Posting BOOLEAN NOT NULL DEFAULT FALSE,
    NoUser VARCHAR(10),
    Bulan VARCHAR(2),
    Tahun VARCHAR(4),
    Periode VARCHAR(6)
);
CREATE INDEX ix_Koreksi_JurnalId ON Koreksi (JurnalId);
CREATE INDEX ix_Koreksi_tglHapus ON Koreksi (tglHapus);

-- The ledger: one row per account and period "MMYYYY".
CREATE TABLE BB (
    Bulan VARCHAR(2),
    Tahun VARCHAR(4),
    Periode VARCHAR(6) NOT NULL,
    KodeAcc VARCHAR(10) NOT NULL,
    NamaAcc VARCHAR(100),
    DK VARCHAR(1),
    Detail BOOLEAN NOT NULL DEFAULT FALSE,
    TutupBuku BOOLEAN NOT NULL DEFAULT FALSE,
    SaldoAwal DOUBLE PRECISION NOT NULL DEFAULT 0,
    SaldoAkhir DOUBLE PRECISION NOT NULL DEFAULT 0,
    Anggaran DOUBLE PRECISION NOT NULL DEFAULT 0,
    Realisasi DOUBLE PRECISION NOT NULL DEFAULT 0,
    PRIMARY KEY (Periode, KodeAcc)
);
CREATE INDEX ix_BB_KodeAcc ON BB (KodeAcc);

-- Cost items copied into the period of the beginning set-up. The copy is one
-- INSERT ... SELECT by position, so the columns stand in exactly this order
-- and the table has no row id.
CREATE TABLE BiayaBudget (
    Bulan VARCHAR(2),
    Tahun VARCHAR(4),
    Periode VARCHAR(6),
    KodeBiaya VARCHAR(20),
    Diskripsi VARCHAR(100),
    KodeJenisBiaya VARCHAR(10),
    KodeAcc VARCHAR(10),
    COP VARCHAR(1),
    Realisasi DOUBLE PRECISION DEFAULT 0,
    Aggaran DOUBLE PRECISION DEFAULT 0,
    KodePerusahaan VARCHAR(10),
    KodeCabang VARCHAR(10)
);
CREATE INDEX ix_BiayaBudget_Periode_KodeBiaya ON BiayaBudget (Periode, KodeBiaya);

-- Opening cash and bank entries of the beginning set-up.
CREATE TABLE JurnalBank (
    ID @ROWID@,
    JurnalID VARCHAR(30),
    RekID VARCHAR(10),
    NamaBank VARCHAR(100),
    Pemilik VARCHAR(100),
    NoCek VARCHAR(30),
    TglTrans DATE,
    Debit DOUBLE PRECISION DEFAULT 0,
    Kredit DOUBLE PRECISION DEFAULT 0,
    NoREF VARCHAR(30),
    CaraBayar VARCHAR(20),
    Memo VARCHAR(255)
);
CREATE INDEX ix_JurnalBank_RekID ON JurnalBank (RekID);
