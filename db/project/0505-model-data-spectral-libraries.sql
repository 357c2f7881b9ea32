-- Spectral libraries of a project: UV spectra (type 1) or mass spectra (type 2) under a name that is
-- unique within its type, each spectrum stored as its points (BODY) under a name of its own.
CREATE TABLE SPECLIB (
    ID BIGINT PRIMARY KEY,
    LIB_TYPE INTEGER NOT NULL,
    NAME VARCHAR(250) NOT NULL,
    COMMENTS VARCHAR(255),
    CREATED TIMESTAMP NOT NULL,
    UNIQUE (LIB_TYPE, NAME)
);

CREATE TABLE SPECLIB_ENTRY (
    ID BIGINT PRIMARY KEY,
    LIB_ID BIGINT NOT NULL REFERENCES SPECLIB (ID),
    NAME VARCHAR(250) NOT NULL,
    CREATED TIMESTAMP NOT NULL,
    BODY BLOB NOT NULL
);
CREATE INDEX SPECLIB_ENTRY_LIB ON SPECLIB_ENTRY (LIB_ID);
