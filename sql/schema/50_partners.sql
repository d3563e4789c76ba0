-- Customers with their categories and monthly balances, and vendors with
-- theirs. SaldoAkhir is the running receivable or payable.

CREATE TABLE Customer (
    KodeCus VARCHAR(20) NOT NULL PRIMARY KEY,
    NamaCus VARCHAR(100),
    Alamat_1 VARCHAR(100),
    Alamat_2 VARCHAR(100),
    Alamat_3 VARCHAR(100),
    Kota VARCHAR(50),
    Telp VARCHAR(50),
    Fax VARCHAR(50),
    Contax VARCHAR(100),
    Jabatan VARCHAR(50),
    nDis DOUBLE PRECISION DEFAULT 0,
    nwDis DOUBLE PRECISION DEFAULT 0,
    nJTP DOUBLE PRECISION DEFAULT 0,
    CreditLimit DOUBLE PRECISION DEFAULT 0,
    SaldoAwal DOUBLE PRECISION NOT NULL DEFAULT 0,
    SaldoAkhir DOUBLE PRECISION NOT NULL DEFAULT 0,
    Ket VARCHAR(255),
    NPWP VARCHAR(50),
    AccountManager VARCHAR(20),
    KodeAcc VARCHAR(10),
    JenisCus VARCHAR(10),
    Langganan BOOLEAN NOT NULL DEFAULT FALSE,
    CardNumber VARCHAR(50),
    Premium BOOLEAN NOT NULL DEFAULT FALSE,
    KodePerusahaan VARCHAR(10),
    KodeCabang VARCHAR(10)
);
CREATE INDEX ix_Customer_NamaCus ON Customer (NamaCus);
CREATE INDEX ix_Customer_JenisCus ON Customer (JenisCus);
-- The customer box's list narrowed as the user types (phone, code or name begins with the text).
CREATE INDEX ix_Customer_TelpPrefix ON Customer (UPPER(Telp) @BYTEWISE@);
CREATE INDEX ix_Customer_KodeCusPrefix ON Customer (UPPER(KodeCus) @BYTEWISE@);
CREATE INDEX ix_Customer_NamaCusPrefix ON Customer (UPPER(NamaCus) @BYTEWISE@);

CREATE TABLE JenisCustomer (
    KodeJenisCus VARCHAR(10) NOT NULL PRIMARY KEY,
    JenisCus VARCHAR(100)
);

-- Vehicles of a customer (a customer may have several); the customer look-up
-- of other receipts lists a customer once per vehicle.
CREATE TABLE CustomerMotor (
    ID @ROWID@,
    KodeCus VARCHAR(20) NOT NULL,
    Nopol VARCHAR(20),
    Merk VARCHAR(50),
    Keterangan VARCHAR(255)
);
CREATE INDEX ix_CustomerMotor_KodeCus ON CustomerMotor (KodeCus);

CREATE TABLE CustomerSaldo (
    Bulan INTEGER NOT NULL,
    Tahun INTEGER NOT NULL,
    KodeCus VARCHAR(20) NOT NULL,
    SaldoAwal DOUBLE PRECISION NOT NULL DEFAULT 0,
    SaldoAkhir DOUBLE PRECISION NOT NULL DEFAULT 0,
    PRIMARY KEY (Bulan, Tahun, KodeCus)
);

CREATE TABLE Supplier (
    KodeSup VARCHAR(20) NOT NULL PRIMARY KEY,
    NamaSup VARCHAR(100),
    Alamat_1 VARCHAR(100),
    Alamat_2 VARCHAR(100),
    Alamat_3 VARCHAR(100),
    Kota VARCHAR(50),
    Telp VARCHAR(50),
    Fax VARCHAR(50),
    Contax VARCHAR(100),
    Jabatan VARCHAR(50),
    nDis DOUBLE PRECISION DEFAULT 0,
    nwDis DOUBLE PRECISION DEFAULT 0,
    nJTP DOUBLE PRECISION DEFAULT 0,
    Ket VARCHAR(255),
    SaldoAwal DOUBLE PRECISION NOT NULL DEFAULT 0,
    SaldoAkhir DOUBLE PRECISION NOT NULL DEFAULT 0,
    KodePerusahaan VARCHAR(10),
    KodeCabang VARCHAR(10),
    KodeAcc VARCHAR(10)
);
CREATE INDEX ix_Supplier_NamaSup ON Supplier (NamaSup);
-- The vendor box's list narrowed as the user types (phone, code or name begins with the text).
CREATE INDEX ix_Supplier_TelpPrefix ON Supplier (UPPER(Telp) @BYTEWISE@);
CREATE INDEX ix_Supplier_KodeSupPrefix ON Supplier (UPPER(KodeSup) @BYTEWISE@);
CREATE INDEX ix_Supplier_NamaSupPrefix ON Supplier (UPPER(NamaSup) @BYTEWISE@);

CREATE TABLE SupplierSaldo (
    Bulan INTEGER NOT NULL,
    Tahun INTEGER NOT NULL,
    KodeSup VARCHAR(20) NOT NULL,
    SaldoAwal DOUBLE PRECISION NOT NULL DEFAULT 0,
    SaldoAkhir DOUBLE PRECISION NOT NULL DEFAULT 0,
    PRIMARY KEY (Bulan, Tahun, KodeSup)
);
