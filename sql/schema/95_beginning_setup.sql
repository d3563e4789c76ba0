-- The beginning set-up runs once, before the first transaction: its run is
-- recorded here, so it is never repeated over the opening documents it wrote.
CREATE TABLE SetupAwalLog (
    Periode VARCHAR(6) NOT NULL PRIMARY KEY,
    PakaiBB BOOLEAN NOT NULL DEFAULT FALSE,
    TglProses TIMESTAMP,
    NoUser VARCHAR(10)
);
