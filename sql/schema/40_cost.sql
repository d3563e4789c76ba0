-- Cost categories and cost items that cost payments and advances charge, and
-- the inventory write-off requests that issue stock to an expense account.

CREATE TABLE JenisBiaya (
    KodeJenisBiaya VARCHAR(10) NOT NULL PRIMARY KEY,
    JenisBiaya VARCHAR(100)
);

CREATE TABLE Biaya (
    KodeBiaya VARCHAR(20) NOT NULL PRIMARY KEY,
    Diskripsi VARCHAR(100),
    KodeJenisBiaya VARCHAR(10),
    KodeAcc VARCHAR(10),
    COP VARCHAR(1)
);
CREATE INDEX ix_Biaya_KodeJenisBiaya ON Biaya (KodeJenisBiaya);

-- Write-off requests, numbered per user (10-digit counter + user number).
CREATE TABLE MaterialRequest (
    NoReq VARCHAR(30) NOT NULL PRIMARY KEY,
    TglReq DATE,
    KodeOutput VARCHAR(10),
    Ket VARCHAR(255),
    Total DOUBLE PRECISION NOT NULL DEFAULT 0,
    NoUser VARCHAR(10),
    Terbilang VARCHAR(500),
    KodeDept VARCHAR(10),
    Status VARCHAR(2),
    TglEntry TIMESTAMP,
    LastUpdate TIMESTAMP,
    DiJurnal BOOLEAN NOT NULL DEFAULT FALSE,
    JurnalID VARCHAR(30),
    Bayar DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX ix_MaterialRequest_TglReq ON MaterialRequest (TglReq);
CREATE INDEX ix_MaterialRequest_NoUser ON MaterialRequest (NoUser);
-- The write-off search, read a page at a time by account and number.
CREATE INDEX ix_MaterialRequest_Output ON MaterialRequest (KodeOutput, NoReq);
-- The per-user numbering view reads the counters by the user number's tail.
CREATE INDEX ix_MaterialRequest_NumberSuffix ON MaterialRequest (SUBSTR(NoReq, 11));

CREATE TABLE MaterialRequestDetail (
    ID @ROWID@,
    NoReq VARCHAR(30) NOT NULL,
    TglReq DATE,
    KodeBrg VARCHAR(30),
    Diskripsi VARCHAR(100),
    Qty DOUBLE PRECISION DEFAULT 0,
    Satuan VARCHAR(20),
    Qty2 DOUBLE PRECISION DEFAULT 1,
    QtyOrder DOUBLE PRECISION DEFAULT 0,
    QtyRetur DOUBLE PRECISION DEFAULT 0,
    HPPRATA DOUBLE PRECISION DEFAULT 0,
    HPP DOUBLE PRECISION DEFAULT 0,
    -- The product's service flag as the save found it: a service moved no stock.
    Jasa BOOLEAN NOT NULL DEFAULT FALSE,
    DiJurnal BOOLEAN NOT NULL DEFAULT FALSE,
    JurnalID VARCHAR(30)
);
CREATE INDEX ix_MaterialRequestDetail_NoReq ON MaterialRequestDetail (NoReq, KodeBrg);
