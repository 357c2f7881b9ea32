-- Fields a laboratory adds to an object kind of one project. KIND is the kind's bit (1 sample, 2 result,
-- 4 peak, 8 sample set); a field's values live in the kind's table, in the column CF<ID> that adding the
-- field creates. SIZE1 and SIZE2 are the field's width and decimals.
CREATE TABLE CUSTOMFIELD (
    ID BIGINT NOT NULL PRIMARY KEY,
    KIND INTEGER NOT NULL,
    NAME VARCHAR(30) NOT NULL,
    TYPE INTEGER NOT NULL,
    SIZE1 INTEGER NOT NULL DEFAULT 0,
    SIZE2 INTEGER NOT NULL DEFAULT 0,
    UNIQUE (KIND, NAME)
);
