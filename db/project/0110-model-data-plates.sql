-- Plate definitions by name: the rows and columns of positions of an autosampler plate, how they are
-- numbered (0 row by row, 1 column by column) and from which number. The run-samples window lays two
-- of the standard 48-vial holders out when a system needs plates and has none.
CREATE TABLE PLATEDEFS (
    NAME VARCHAR(64) NOT NULL PRIMARY KEY,
    PLATEROWS INTEGER NOT NULL,
    PLATECOLUMNS INTEGER NOT NULL,
    NUMBERING INTEGER NOT NULL,
    FIRSTNUMBER INTEGER NOT NULL
);

INSERT INTO PLATEDEFS (NAME, PLATEROWS, PLATECOLUMNS, NUMBERING, FIRSTNUMBER)
VALUES ('ANSI-48Vial2mLHolder', 6, 8, 0, 1);
