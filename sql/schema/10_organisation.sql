-- The company, its branches, departments and staff, the people who sign in
-- with the commands each may open, the menu captions, the numbered settings
-- and the product photos.
--
-- Conventions for every table of the books:
--   * text columns are VARCHAR (never CHAR: some stored texts keep their
--     trailing blanks, such as the four blanks of Jurnal.accKasBank),
--   * yes/no columns are BOOLEAN NOT NULL DEFAULT FALSE, so a row added
--     without a value reads False,
--   * amounts, quantities and balances are DOUBLE PRECISION DEFAULT 0; the
--     running balances that are only ever moved by "x = x + amount" are also
--     NOT NULL, because arithmetic on a Null silently loses every later posting,
--   * tables whose rows are read in the order they were written carry a row id
--     (ID), so readers can ORDER BY it on every engine,
--   * names are unquoted so they stay case-insensitive; the one exception is
--     SecurityUser."Add", a keyword, which is always written quoted.

-- The one company row. Readers take the first row, so it has a row id.
CREATE TABLE Company (
    ID @ROWID@,
    KodePerusahaan VARCHAR(10),
    NamaPerusahaan VARCHAR(100),
    Slogan VARCHAR(100),
    Alamat_1 VARCHAR(100),
    Alamat_2 VARCHAR(100),
    Kota VARCHAR(50),
    Phone VARCHAR(50),
    Fax VARCHAR(50),
    Zip VARCHAR(10),
    Email VARCHAR(100)
);

-- Branches other than the head office ("01", whose data is the Company row).
CREATE TABLE Cabang (
    KodeCabang VARCHAR(10) NOT NULL,
    NamaCabang VARCHAR(100),
    AlamatCabang1 VARCHAR(100),
    AlamatCabang2 VARCHAR(100),
    NoTelpCabang VARCHAR(50),
    KodePosCabang VARCHAR(10),
    KotaCabang VARCHAR(50),
    FaxCabang VARCHAR(50),
    EmailCabang VARCHAR(100),
    KodePerusahaan VARCHAR(10) NOT NULL,
    PRIMARY KEY (KodePerusahaan, KodeCabang)
);

CREATE TABLE Departement (
    KodeDept VARCHAR(10) NOT NULL PRIMARY KEY,
    NamaDept VARCHAR(100)
);

CREATE TABLE Karyawan (
    Kode VARCHAR(20) NOT NULL PRIMARY KEY,
    Nama VARCHAR(100),
    Alamat_A1 VARCHAR(100),
    Alamat_A2 VARCHAR(100),
    Telp_A VARCHAR(50),
    Alamat_B1 VARCHAR(100),
    Alamat_B2 VARCHAR(100),
    Telp_B VARCHAR(50),
    TmpLAhir VARCHAR(50),
    TglLahir DATE,
    TglDOJ DATE,
    Dept VARCHAR(10),
    Jabatan VARCHAR(50),
    AreaKerja VARCHAR(50),
    GajiBasic DOUBLE PRECISION DEFAULT 0,
    GajiOT DOUBLE PRECISION DEFAULT 0,
    GajiJamsostek DOUBLE PRECISION DEFAULT 0,
    GajiFoodMoney DOUBLE PRECISION DEFAULT 0,
    GajiAdvance DOUBLE PRECISION DEFAULT 0,
    GajiUangHadir DOUBLE PRECISION DEFAULT 0,
    QAkademik VARCHAR(100),
    QProfesional VARCHAR(100),
    QTeknikal VARCHAR(100),
    Exp1 VARCHAR(100),
    Exp2 VARCHAR(100),
    Exp3 VARCHAR(100),
    Exp4 VARCHAR(100),
    WorkPosition VARCHAR(50),
    Supervisor VARCHAR(50),
    JmlAnak INTEGER DEFAULT 0,
    JenKel VARCHAR(1),
    Resign VARCHAR(1),
    TglAgreement DATE,
    TempatPemerimaan VARCHAR(50),
    StatKawin VARCHAR(20),
    NamaPihak1 VARCHAR(100),
    JabatanPihak1 VARCHAR(50)
);
CREATE INDEX ix_Karyawan_Dept ON Karyawan (Dept);
CREATE INDEX ix_Karyawan_Nama ON Karyawan (Nama);

-- People who may sign in. The user number is stamped on documents and ends
-- every per-user document number, so two users must never share it.
-- Password holds a salted slow hash, never the password itself.
CREATE TABLE T_User (
    UserID VARCHAR(20) NOT NULL PRIMARY KEY,
    NoUser VARCHAR(2) NOT NULL,
    Password VARCHAR(255),
    UbahHarga BOOLEAN NOT NULL DEFAULT FALSE,
    UbahDiscount BOOLEAN NOT NULL DEFAULT FALSE,
    CS BOOLEAN NOT NULL DEFAULT FALSE,
    KodePegawai VARCHAR(20),
    KodePerusahaan VARCHAR(10),
    KodeCabang VARCHAR(10),
    MaxHari INTEGER DEFAULT 0,
    CONSTRAINT uq_T_User_NoUser UNIQUE (NoUser)
);

-- The commands a user may open; UserID holds the user NUMBER.
CREATE TABLE SecurityUser (
    UserID VARCHAR(10) NOT NULL,
    MenuID VARCHAR(10) NOT NULL,
    View BOOLEAN NOT NULL DEFAULT FALSE,
    "Add" BOOLEAN NOT NULL DEFAULT FALSE,
    Edit BOOLEAN NOT NULL DEFAULT FALSE,
    Hapus BOOLEAN NOT NULL DEFAULT FALSE,
    Print BOOLEAN NOT NULL DEFAULT FALSE,
    PRIMARY KEY (UserID, MenuID)
);
CREATE INDEX ix_SecurityUser_MenuID ON SecurityUser (MenuID);

-- Captions of the menu commands in both languages; shipped, never written.
CREATE TABLE MenuList (
    MenuID VARCHAR(10) NOT NULL PRIMARY KEY,
    NamaMenu VARCHAR(100),
    EN VARCHAR(100),
    ID VARCHAR(100),
    Ket VARCHAR(255)
);

-- Numbered settings ("03", "10", ...); row "10" is the active period MMYYYY.
CREATE TABLE GlobalKons (
    NoUrut VARCHAR(10) NOT NULL PRIMARY KEY,
    Keterangan VARCHAR(100),
    Kode VARCHAR(255)
);

-- Up to three photos of a product.
CREATE TABLE Images (
    Kode VARCHAR(30) NOT NULL PRIMARY KEY,
    PImages0 INTEGER DEFAULT 0,
    Images0 @BLOB@,
    PImages1 INTEGER DEFAULT 0,
    Images1 @BLOB@,
    PImages2 INTEGER DEFAULT 0,
    Images2 @BLOB@
);
