-- Saved definitions of the project tables kept at the family level, for windows that show several
-- projects. The same table as in every project schema.
CREATE TABLE VIEWFILTER (
    TYPE INTEGER NOT NULL,
    NAME VARCHAR(30) NOT NULL,
    OWNER VARCHAR(30),
    DEFINITION BLOB NOT NULL,
    PRIMARY KEY (TYPE, NAME)
);
