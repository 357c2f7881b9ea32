-- The known amounts of a vial's components (a standard's concentrations), by component name.
CREATE TABLE VIAL_AMOUNT (
    VIAL_ID BIGINT NOT NULL,
    NAME VARCHAR(30) NOT NULL,
    AMOUNT DOUBLE PRECISION NOT NULL,
    PRIMARY KEY (VIAL_ID, NAME)
);
