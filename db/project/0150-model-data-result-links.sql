-- Results and result sets are removed by a mark on their own row; nothing else is rewritten, so the
-- peaks, calibration points and sign-offs that name them stay as they were stored.
ALTER TABLE RESULT ADD COLUMN REMOVED INTEGER NOT NULL DEFAULT 0;
ALTER TABLE RESULTSET ADD COLUMN REMOVED INTEGER NOT NULL DEFAULT 0;

-- A fraction collected from an injection.
CREATE TABLE FRACTION (
    ID BIGINT NOT NULL PRIMARY KEY,
    INJ_ID BIGINT,
    NAME VARCHAR(30)
);
CREATE INDEX FRACTION_INJ ON FRACTION (INJ_ID);

-- A molecular-weight distribution curve made from a result, with the methods it was made under.
CREATE TABLE PEAKGPC (
    ID BIGINT NOT NULL PRIMARY KEY,
    RES_ID BIGINT,
    INSTMETH_ID BIGINT,
    PROCMETH_ID BIGINT
);
CREATE INDEX PEAKGPC_RES ON PEAKGPC (RES_ID);

-- A light-scattering calibration and the results it was made from (one row per result).
CREATE TABLE LSCALIB (
    ID BIGINT NOT NULL,
    RES_ID BIGINT NOT NULL,
    PRIMARY KEY (ID, RES_ID)
);
CREATE INDEX LSCALIB_RES ON LSCALIB (RES_ID);

-- A sign-off names the report method its report was printed with.
ALTER TABLE SIGNOFF ADD COLUMN REPORTMETH_ID BIGINT;
