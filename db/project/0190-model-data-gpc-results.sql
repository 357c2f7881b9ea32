-- What a kind of result keeps beside its row: the GPC distributions, viscometry and light-scattering
-- values, as a body its class writes.
CREATE TABLE RESULT_CONTENT (
    RES_ID BIGINT NOT NULL PRIMARY KEY,
    BODY BLOB NOT NULL
);

-- A light-scattering calibration: the detector constant and angle normalisations found for one
-- detector, solvent and system. LSCALIB lists the results it was made from.
CREATE TABLE LSCALIB_DEF (
    ID BIGINT NOT NULL PRIMARY KEY,
    DETECTOR VARCHAR(64) NOT NULL,
    SOLVENT VARCHAR(64) NOT NULL,
    SYSTEM_NAME VARCHAR(64) NOT NULL,
    CONSTANT DOUBLE PRECISION NOT NULL,
    BODY BLOB NOT NULL,
    CREATED TIMESTAMP
);
CREATE INDEX LSCALIB_DEF_KEY ON LSCALIB_DEF (DETECTOR, SOLVENT, SYSTEM_NAME);
