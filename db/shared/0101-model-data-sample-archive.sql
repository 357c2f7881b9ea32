-- The vials the archive administration has taken away, one row per vial and project. The project is named
-- with the time it was made, so a project of the same name made later inherits none of these rows.
CREATE TABLE SAMPLEARCHIVE (
    VIAL_ID BIGINT NOT NULL,
    PROJECT VARCHAR(30) NOT NULL,
    PROJECT_CREATED TIMESTAMP,
    ARCHIVED TIMESTAMP NOT NULL,
    PRIMARY KEY (VIAL_ID, PROJECT)
);
