-- Saved definitions of the project tables: the columns, order, conditions and row range of one table
-- type under a name. DEFINITION is the view filter's archive.
CREATE TABLE VIEWFILTER (
    TYPE INTEGER NOT NULL,
    NAME VARCHAR(30) NOT NULL,
    OWNER VARCHAR(30),
    DEFINITION BLOB NOT NULL,
    PRIMARY KEY (TYPE, NAME)
);
