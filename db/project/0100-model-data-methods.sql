-- Methods of every kind, one row per stored version. A store adds a row and clears ISCURRENT on the
-- version it replaces; removal marks every version REMOVED so results made with them stay explainable.
CREATE TABLE METHOD (
    ID BIGINT NOT NULL PRIMARY KEY,
    NAME VARCHAR(30) NOT NULL,
    TYPE INTEGER NOT NULL,
    VERSION INTEGER NOT NULL,
    ISCURRENT INTEGER NOT NULL,
    REMOVED INTEGER NOT NULL DEFAULT 0,
    CLASS VARCHAR(40) NOT NULL,
    COMMENTS VARCHAR(255),
    STORED TIMESTAMP NOT NULL,
    STOREDBY VARCHAR(30) NOT NULL,
    BODY BLOB NOT NULL
);
-- One current version per name and kind: a second writer racing the first cannot add another.
CREATE UNIQUE INDEX METHOD_CURRENT ON METHOD (NAME, TYPE) WHERE ISCURRENT = 1 AND REMOVED = 0;
CREATE UNIQUE INDEX METHOD_VERSION ON METHOD (NAME, TYPE, VERSION);

-- Edit marks: at most one user edits a method (by name and kind) at a time.
CREATE TABLE METHODLOCK (
    NAME VARCHAR(30) NOT NULL,
    TYPE INTEGER NOT NULL,
    USR VARCHAR(30) NOT NULL,
    MARKED TIMESTAMP NOT NULL,
    PRIMARY KEY (NAME, TYPE)
);
